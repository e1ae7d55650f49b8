/*
 * Supplies angle constants, clamping, interpolation and tolerant comparison as stateless inline
 * functions.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers shared by the vector and rotation types.
struct MathUtil {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = 1e-6f;

  static float Clamp(float value, float low, float high) { return std::clamp(value, low, high); }
  static float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float value) {
    // Equal ends return 0 instead of dividing by zero. Reversed ends work too: (10, 0, 2.5) gives
    // 0.75.
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
  }
  static bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude but never drops below 8e-6, so values near
    // zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  // Angle wrapped into [0, 360).
  static float Repeat360(float degrees) {
    // fmod keeps the sign of its dividend: -90 stays -90 and needs 360 added to become 270.
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
  }
};

}  // namespace engine
