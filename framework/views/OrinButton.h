#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

// A minimal immediate-mode button of the engine's GUI: it is shown in each frame in which
// Draw is called, at `rect` (screen pixels: x, y from the top left, width, height).
class OrinButton : public engine::Component {
 public:
  engine::Rect rect;
  std::string text;

  // Shows the button this frame; true in the frame in which it is clicked.
  bool Draw() const;
};
