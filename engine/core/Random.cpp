#include "engine/core/Random.h"

#include <cmath>

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Subtracts in 64 bits because the distance between two ints can exceed an int.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  // For a span of 6 the limit is 4294967292, a multiple of 6, so the remainders are evenly spread.
  std::uint32_t draw;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

Vector3 Random::insideUnitSphere() {
  while (true) {
    // One draw a statement: the order of a call's arguments is the compiler's to choose
    // (GCC took z first, clang x), and a seed must give the same point in every build. z
    // first keeps what the desktop's seeds have always rolled.
    float z = Range(-1.0f, 1.0f);
    float y = Range(-1.0f, 1.0f);
    float x = Range(-1.0f, 1.0f);
    Vector3 candidate(x, y, z);
    if (candidate.sqrMagnitude() <= 1.0f) return candidate;
  }
}

Vector3 Random::onUnitSphere() {
  while (true) {
    Vector3 candidate = insideUnitSphere();
    float length = candidate.magnitude();
    // Redraws points too near the centre, where dividing by the length would magnify rounding.
    if (length > 1e-4f) return candidate / length;
  }
}

Quaternion Random::rotation() {
  // Uniformly distributed unit quaternion (Shoemake).
  float u1 = value();
  float u2 = value() * 2.0f * MathUtil::PI;
  float u3 = value() * 2.0f * MathUtil::PI;
  float a = std::sqrt(1.0f - u1);
  float b = std::sqrt(u1);
  return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

}  // namespace engine
