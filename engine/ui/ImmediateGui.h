#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Rect.h"

namespace engine {

class Camera;

// The toolkit's immediate-mode controls: a control exists in the frames in which code
// asks for it, and the call that draws it answers whether it was clicked. Rectangles are
// screen pixels with the origin at the top left, as a GUI lays them out. What the frame
// asked for is drawn over everything by the cameras given to Install.
class ImmediateGui {
 public:
  struct Item {
    Rect rect;  // pixels, origin top left
    std::string text;
    bool pressed = false;  // a finger went down on it and is still down
  };

  // A button at `rect` labelled `text`, drawn this frame; true in the frame in which a
  // click on it ends (the finger went down inside it and comes up inside it).
  static bool Button(Rect rect, std::string_view text);
  // What this frame asked for, in call order (empty once a new frame has begun).
  static const std::vector<Item>& Items();
  // Draws each frame's controls over what `camera` drew.
  static void Install(Camera& camera);
  // Forgets a press in progress and the frame's controls (a new scene).
  static void Reset();
};

}  // namespace engine
