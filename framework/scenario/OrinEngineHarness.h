#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"

class OrinMainEngine;

// The scenario engine and its states in a scene of their own, stepped headless frame by
// frame with a fixed delta and no view: what tests and benchmarks play scenarios on. Taps are
// the engine input's calls (engine().input->TapBg()).
class OrinEngineHarness {
 public:
  static constexpr float kFrameDelta = 1.0f / 60.0f;

  explicit OrinEngineHarness(std::uint32_t seed = 1, float fixedDelta = kFrameDelta);
  OrinEngineHarness(const OrinEngineHarness&) = delete;
  OrinEngineHarness& operator=(const OrinEngineHarness&) = delete;

  engine::Scene& scene() { return scene_; }
  OrinMainEngine& engine() { return *engine_; }

  void Step(int frames = 1);
  // Steps until `condition` holds before a frame, at most `maxFrames` frames; whether it held.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames);
  // Real time left between frames, so that downloads from a local server progress.
  void SetFrameGap(std::chrono::milliseconds gap) { frameGap_ = gap; }

 private:
  engine::Scene scene_;
  engine::HeadlessHost host_;
  OrinMainEngine* engine_;
  std::chrono::milliseconds frameGap_{0};
};
