/*
 * Gives the next frame's delta and does the waiting. Both modes that wait measure from lastFrame_.
 */
#include "engine/host/FrameClock.h"

#include <thread>

#include "engine/core/Application.h"

namespace engine {

FrameClock::FrameClock(float fixedDelta) : fixedDelta_(fixedDelta), lastFrame_(std::chrono::steady_clock::now()) {}

float FrameClock::NextDelta() {
  if (isFixed()) {
    if (paced_) {
      // The deadline advances by the delta, not from the current time, so lateness doesn't add up:
      // after a late frame the next waits are shorter.
      lastFrame_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(fixedDelta_));
      std::this_thread::sleep_until(lastFrame_);
    }
    return fixedDelta_;
  }
  if (int rate = Application::targetFrameRate(); rate > 0) {
    std::this_thread::sleep_until(lastFrame_ + std::chrono::duration<double>(1.0 / rate));
  }
  // Read after the sleep, so the delta includes the wait.
  auto now = std::chrono::steady_clock::now();
  float delta = std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  return delta;
}

}  // namespace engine
