#pragma once

#include <chrono>

namespace engine {

// The scene's clocks. Scene time advances by the scaled frame delta; real time advances by
// the unscaled delta when the host runs with a fixed delta (so headless runs replay
// exactly), and follows the wall clock otherwise.
class Time {
 public:
  float time() const { return static_cast<float>(time_); }
  double timeAsDouble() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float realTimeSinceStart() const;
  int frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  void UseWallClock(bool wallClock);

  // Called by the frame loop at the start of each frame; the first frame is frame 1.
  void BeginFrame(float unscaledDelta);
  // Called by the frame loop for each fixed step taken this frame; false when done.
  bool TakeFixedStep();

 private:
  // Accumulators are double so that long simulations keep sub-step precision.
  double time_ = 0.0;
  float deltaTime_ = 0.0f;
  double unscaledTime_ = 0.0;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 1.0f / 120.0f;
  double fixedTime_ = 0.0;
  float maximumDeltaTime_ = 1.0f / 3.0f;  // longest delta taken at once, so a stall cannot explode the physics
  int frameCount_ = 0;
  bool wallClock_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace engine
