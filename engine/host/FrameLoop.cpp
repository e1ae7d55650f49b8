/*
 * Fixes the order of work inside a frame and repeats frames until something stops them. Step is
 * one frame; Run calls whatever step its host supplies.
 */
#include "engine/host/FrameLoop.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/device/Devices.h"
#include "engine/device/Input.h"

namespace engine {

void FrameLoop::Step(Scene& scene, float unscaledDelta) {
  Input::BeginFrame();
  Time& time = scene.time();
  time.BeginFrame(unscaledDelta);
  // Needs time.BeginFrame first, as it reads the delta set there.
  Devices::BeginFrame(time.unscaledDeltaTime());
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

int FrameLoop::Run(Scene& scene, const std::function<bool()>& beforeFrame, const std::function<void()>& step,
                   int maxFrames) {
  int frames = 0;
  while ((maxFrames < 0 || frames < maxFrames) && !Application::IsQuitRequested()) {
    if (beforeFrame && !beforeFrame()) break;
    // The hook may request a quit and still return true; this check skips that frame.
    if (Application::IsQuitRequested()) break;
    step();
    ++frames;
  }
  // Reached however the loop ends.
  scene.Quit();
  return frames;
}

}  // namespace engine
