#pragma once

#include <functional>

#include "engine/core/Scene.h"
#include "engine/host/FrameLoop.h"

// Runs a scene frame by frame at a fixed 60 frames per second, as the headless program does.
struct FixedSteps {
  static constexpr float kDt = 1.0f / 60.0f;

  static void Step(engine::Scene& scene) { engine::FrameLoop::Step(scene, kDt); }
  static void Run(engine::Scene& scene, float seconds) {
    for (float t = 0; t < seconds; t += kDt) Step(scene);
  }
  // Steps until the condition holds after a frame; false once `seconds` have passed.
  static bool RunUntil(engine::Scene& scene, const std::function<bool()>& condition, float seconds) {
    for (float t = 0; t < seconds; t += kDt) {
      Step(scene);
      if (condition()) return true;
    }
    return false;
  }
};
