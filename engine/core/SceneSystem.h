#pragma once

namespace engine {

class Scene;

// A scene-wide service driven by the frame loop (physics world, renderer, UI input).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Before the fixed steps and updates of a frame: input dispatch and the like.
  virtual void OnPreUpdate(Scene&) {}
  // Once per fixed step, after the components' FixedUpdate.
  virtual void OnFixedStep(Scene&, float /*step*/) {}
  // After LateUpdate: drawing.
  virtual void OnRender(Scene&) {}
};

}  // namespace engine
