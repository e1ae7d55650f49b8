#include "engine/host/FrameLoop.h"

#include "engine/core/Scene.h"
#include "engine/device/Input.h"

namespace engine {

void FrameLoop::Step(Scene& scene, float unscaledDelta) {
  Input::BeginFrame();
  Time& time = scene.time();
  time.BeginFrame(unscaledDelta);
  scene.RunPreUpdate();
  scene.RunStarts();
  while (time.TakeFixedStep()) scene.RunFixedStep(time.fixedDeltaTime());
  scene.RunUpdate();
  scene.RunTimers();
  scene.RunTasks();
  scene.RunLateUpdate();
  scene.RunRender();
  scene.EndFrame();
}

}  // namespace engine
