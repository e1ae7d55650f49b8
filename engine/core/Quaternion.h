/*
 * Holds a rotation as four floats and supplies the operators that combine rotations and turn
 * vectors. The operators assume unit length and don't restore it, so long chains of products
 * should pass through normalized.
 */
#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// Unit quaternion rotation. Euler angles are in degrees and apply z first, then x, then y.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  // With w at 1 a default quaternion is the identity, not an invalid all-zero value.
  float w = 1.0f;

  constexpr Quaternion() = default;
  // Stores the values as given, without normalizing.
  constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  // The conjugate equals the inverse only at unit length.
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b);

  Vector3 eulerAngles() const;
  Quaternion normalized() const;
  void ToAngleAxis(float& degrees, Vector3& axis) const;

  // The right operand is applied first, as with matrices.
  Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Equals q * v * inverse(q) for a unit quaternion, reduced to two cross products.
  Vector3 operator*(const Vector3& v) const {
    Vector3 u(x, y, z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  // Compares components exactly, so q and -q differ although they rotate alike; Angle treats them
  // as equal.
  constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
