/*
 * A four-float colour whose operators treat alpha like the other components and do not clamp, so
 * sums and scaled values can leave the nominal range.
 */
#pragma once

namespace engine {

// Linear RGBA colour with components in [0, 1].
struct Color {
  // The default is opaque white, which leaves a colour unchanged when multiplied with it.
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  // From 8-bit channels, as colour pickers give them.
  static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
    // The float divisor keeps the fraction: 51 gives 0.2, where integer division would give 0.
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
  }

  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alpha is scaled too: white times 0.5 is grey and half transparent.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // Compares floats exactly, so nearly equal results of different arithmetic are unequal.
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(const Color& from, const Color& to, float t) {
    // A t outside 0 to 1 extrapolates; from 0.2 to 0.6, t = 0.25 gives 0.3 and t = 1.5 gives 0.8.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }
};

}  // namespace engine
