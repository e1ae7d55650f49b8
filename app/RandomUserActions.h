#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "app/ScriptDriver.h"

namespace engine {
class Scene;
}

// A user who does anything at all, for soaks: each next action is drawn, from one seeded
// generator, among what the screen offers now: a tap on any control shown (the quit
// question's "yes" aside, which would end the soak), the roll button held for a while, a
// die flicked in any direction and speed, a control dragged (strips, sliders, lists), the
// back key, a shake, a hand before the camera, a pause.
class RandomUserActions {
 public:
  explicit RandomUserActions(std::uint32_t seed) : random_(seed) {}

  ScriptDriver::Command Next(engine::Scene& scene, int line);

  // The controls tapped at least once so far, by name.
  const std::set<std::string>& tapped() const { return tapped_; }

 private:
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
  int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  std::mt19937 random_;
  std::set<std::string> tapped_;
};
