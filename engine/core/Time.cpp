#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

float Time::realTimeSinceStart() const {
  if (!wallClock_) return static_cast<float>(unscaledTime_);
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - start_).count();
}

void Time::UseWallClock(bool wallClock) {
  wallClock_ = wallClock;
  start_ = std::chrono::steady_clock::now() - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(unscaledTime_));
}

void Time::BeginFrame(float unscaledDelta) {
  ++frameCount_;
  unscaledDeltaTime_ = std::clamp(unscaledDelta, 0.0f, maximumDeltaTime_);
  unscaledTime_ += unscaledDeltaTime_;
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
}

bool Time::TakeFixedStep() {
  // A small tolerance keeps a frame delta that is an exact multiple of the step from
  // dropping a step to rounding.
  if (fixedTime_ + fixedDeltaTime_ > time_ + fixedDeltaTime_ * 1e-3) return false;
  fixedTime_ += fixedDeltaTime_;
  return true;
}

}  // namespace engine
