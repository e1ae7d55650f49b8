#pragma once

#include <chrono>

namespace engine {

// The delta each frame gets: a fixed one (deterministic runs) or the measured real time,
// paced to the application's target frame rate.
class FrameClock {
 public:
  // fixedDelta > 0 gives every frame that delta; 0 measures real time.
  explicit FrameClock(float fixedDelta);

  float NextDelta();
  bool isFixed() const { return fixedDelta_ > 0.0f; }

 private:
  float fixedDelta_;
  std::chrono::steady_clock::time_point lastFrame_;
};

}  // namespace engine
