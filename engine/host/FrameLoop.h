#pragma once

#include <functional>

namespace engine {

class Scene;

// One frame of a scene, shared by the window host and the headless host: input, time,
// pre-update systems, fixed steps (FixedUpdate, then physics), Start and Update, timers,
// tasks, LateUpdate, drawing, end-of-frame destroys.
class FrameLoop {
 public:
  static void Step(Scene& scene, float unscaledDelta);

  // The hosts' run loop: before each frame asks beforeFrame (false stops), then runs step,
  // until quit is requested or maxFrames frames ran (-1: no limit); then the quit callbacks.
  // Returns the number of frames run.
  static int Run(Scene& scene, const std::function<bool()>& beforeFrame, const std::function<void()>& step,
                 int maxFrames);
};

}  // namespace engine
