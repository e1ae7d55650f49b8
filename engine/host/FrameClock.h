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
  // A fixed delta that also waits for its time on the wall clock, so that what the frames
  // play (sound on a device) is heard at the pace it was made for.
  void SetPaced(bool paced) { paced_ = paced; }

 private:
  float fixedDelta_;
  bool paced_ = false;
  std::chrono::steady_clock::time_point lastFrame_;
};

}  // namespace engine
