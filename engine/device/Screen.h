#pragma once

#include "engine/core/Rect.h"

namespace engine {

// The screen (window or offscreen target) in pixels, and the part of it that is safe
// from notches and rounded corners.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // Pixels, origin bottom-left; the whole screen unless a device says otherwise. Insets
  // given for the run (SetSafeAreaInsets) stand in for what the device reports.
  static Rect safeArea();
  static void SetSize(int widthPixels, int heightPixels);
  // What the platform reports, as it reports it (a window host, a page's insets).
  static void SetSafeArea(Rect area);
  // Unsafe strips at the top and bottom edges in pixels, whatever the screen's size; both 0
  // hands the safe area back to the platform.
  static void SetSafeAreaInsets(int topPixels, int bottomPixels);
  static void SetDpi(float dotsPerInch);
  // The time-out after which the device would dim its screen, in seconds, or one of these.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  static int sleepTimeout();
  static void SetSleepTimeout(int seconds);
};

}  // namespace engine
