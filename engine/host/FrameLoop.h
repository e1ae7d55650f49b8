#pragma once

namespace engine {

class Scene;

// One frame of a scene, shared by the window host and the headless host: input, time,
// pre-update systems, fixed steps (FixedUpdate, then physics), Start and Update, timers,
// tasks, LateUpdate, drawing, end-of-frame destroys.
class FrameLoop {
 public:
  static void Step(Scene& scene, float unscaledDelta);
};

}  // namespace engine
