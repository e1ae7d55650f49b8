#pragma once

#include "engine/device/ActivityIndicator.h"

namespace engine {

// Where the platform shows its busy indicator. A window or a headless picture has it drawn
// over the finished frame by the renderer (ActivityIndicatorDrawer); the page shows an
// element of its own above the canvas (web/index.html's "busy"), the one that turns while
// the page loads.
class ActivityIndicatorView {
 public:
  // Whether the renderer draws the indicator into the frame.
  static bool IsDrawnInFrame();
  // The indicator started or stopped, in `style`.
  static void Show(bool running, ActivityIndicator::Style style);
};

}  // namespace engine
