#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// The scene's one seeded generator. Every draw is derived from a 32-bit Mersenne Twister
// with our own range mapping, so a seed replays the same sequence on every platform.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed), seed_(seed) {}

  void Reseed(std::uint32_t seed) {
    engine_.seed(seed);
    seed_ = seed;
  }
  std::uint32_t seed() const { return seed_; }

  // Uniform in [0, 1].
  float value() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777215.0f); }
  // Uniform in [min, max], both ends included.
  float Range(float min, float max) { return min + (max - min) * value(); }
  // Uniform integer in [min, max), or min when the range is empty.
  int Range(int min, int max);
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  Quaternion rotation();

 private:
  std::mt19937 engine_;
  std::uint32_t seed_;
};

}  // namespace engine
