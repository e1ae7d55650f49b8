/*
 * Holds the screen's size, density, safe area and sleep timeout in one shared static that the
 * setters fill. The safe area is worked out on each call, so insets and the full-screen default
 * follow a later SetSize.
 */
#include "engine/device/Screen.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

struct ScreenState {
  int width = 540;
  int height = 960;
  float dpi = 160.0f;
  std::optional<Rect> safeArea;
  int topInset = 0;
  int bottomInset = 0;
  int sleepTimeout = Screen::kSystemSetting;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

Rect Screen::safeArea() {
  const ScreenState& state = State();
  // One positive inset is enough to override the reported area. On 540 by 960, insets of 40 at the
  // top and 20 at the bottom give (0, 20, 540, 900).
  if (state.topInset > 0 || state.bottomInset > 0) {
    auto width = static_cast<float>(state.width);
    auto height = static_cast<float>(state.height);
    auto bottom = std::min(static_cast<float>(state.bottomInset), height);
    // The bottom strip is cut first and the top gets what is left, so the height cannot go
    // negative.
    auto top = std::min(static_cast<float>(state.topInset), height - bottom);
    return {0.0f, bottom, width, height - bottom - top};
  }
  return state.safeArea.value_or(Rect(0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height)));
}

void Screen::SetSize(int widthPixels, int heightPixels) {
  // A size of zero or less becomes 1.
  State().width = widthPixels > 0 ? widthPixels : 1;
  State().height = heightPixels > 0 ? heightPixels : 1;
}

void Screen::SetSafeArea(Rect area) { State().safeArea = area; }
void Screen::SetSafeAreaInsets(int topPixels, int bottomPixels) {
  State().topInset = std::max(topPixels, 0);
  State().bottomInset = std::max(bottomPixels, 0);
}
void Screen::SetDpi(float dotsPerInch) { State().dpi = dotsPerInch; }
int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }

}  // namespace engine
