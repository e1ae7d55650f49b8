/*
 * A pair of floats passed by value, with the arithmetic, length and comparison needed for 2D
 * positions.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Skips the square root; to test against a distance, compare with its square, such as 25 for a
  // limit of 5.
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    float length = magnitude();
    // Lengths up to 1e-9 give zero instead of a division by almost nothing: (3, 4) has length 5
    // and becomes (0.6, 0.8), while (0, 0) stays (0, 0).
    return length > 1e-9f ? Vector2(x / length, y / length) : zero();
  }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares exactly, with no tolerance, so rounding can make nearly equal results unequal.
  constexpr bool operator==(const Vector2&) const = default;
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
