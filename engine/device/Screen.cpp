/*
 * Keeps one process-wide record of the screen's size, density, safe area and sleep time-out, which
 * the setters write and the getters read back. Nothing here calls the device, and nothing locks
 * the record.
 */
#include "engine/device/Screen.h"

#include <optional>

namespace engine {
namespace {

struct ScreenState {
  int width = 540;
  int height = 960;
  float dpi = 160.0f;
  std::optional<Rect> safeArea;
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
  // Built on each call, so until SetSafeArea is called the area follows every SetSize.
  return state.safeArea.value_or(Rect(0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height)));
}

void Screen::SetSize(int widthPixels, int heightPixels) {
  // Sizes of zero or less become 1, so width and height are always positive for callers that
  // divide by them.
  State().width = widthPixels > 0 ? widthPixels : 1;
  State().height = heightPixels > 0 ? heightPixels : 1;
}

void Screen::SetSafeArea(Rect area) { State().safeArea = area; }
void Screen::SetDpi(float dotsPerInch) { State().dpi = dotsPerInch; }
int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }

}  // namespace engine
