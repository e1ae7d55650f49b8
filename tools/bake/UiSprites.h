#pragma once

#include <vector>

#include "tools/bake/GlyphFont.h"
#include "tools/bake/Sprite.h"

// The buttons, panels and symbols of the screens, drawn white on transparent so that
// widgets tint them (the "new" badge keeps its own colours). Names:
//   white, button, button_frame, panel, panel_frame, circle, ring, shadow, gradient,
//   slider_track, slider_thumb, toggle_on, toggle_off, badge_new, result_mark, indicator,
//   continue, icon_roll, icon_menu, icon_trash, icon_history, icon_bookmark, icon_star,
//   icon_back, icon_close, icon_plus, icon_minus, icon_check, icon_sound_on,
//   icon_sound_off, icon_camera, icon_shake, icon_fps, icon_d10, icon_share, icon_info,
//   icon_pointer.
class UiSprites {
 public:
  static std::vector<Sprite> Draw(const GlyphFont& font);
};
