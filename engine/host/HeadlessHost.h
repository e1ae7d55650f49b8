#pragma once

#include <functional>

#include "engine/host/FrameClock.h"

namespace engine {

class Scene;

// Runs a scene without a window: a fixed delta per frame (deterministic, for tests and
// simulations) or the measured real delta paced to the target frame rate.
class HeadlessHost {
 public:
  // fixedDelta > 0 gives every frame that delta; 0 uses real time.
  HeadlessHost(Scene& scene, float fixedDelta);

  // Called before each frame; the script driver feeds input here. Returning false stops.
  std::function<bool()> beforeFrame;

  // Fixed-delta frames wait for their time on the wall clock (see FrameClock::SetPaced).
  void SetPaced(bool paced) { clock_.SetPaced(paced); }

  void Step();
  // Runs until quit is requested, the hook says stop or maxFrames frames ran (-1: no limit);
  // then runs the quit callbacks. Returns the number of frames run.
  int Run(int maxFrames = -1);
  int RunFrames(int frames);

 private:
  Scene& scene_;
  FrameClock clock_;
};

}  // namespace engine
