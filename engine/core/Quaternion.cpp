/*
 * Builds rotations from axes, angles and directions, blends them, and converts them back to
 * angles. Most builders end in AngleAxis or normalized, so results have unit length up to
 * rounding. A quaternion and its negation mean the same rotation, which Slerp, Angle and
 * ToAngleAxis each allow for.
 */
#include "engine/core/Quaternion.h"

#include <cmath>

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 unit = axis.normalized();
  // Without a direction there is nothing to turn about, so the result is no rotation.
  if (unit.sqrMagnitude() == 0.0f) return identity();
  // Quaternions store half the angle: 90 degrees about up gives (0, 0.7071, 0, 0.7071).
  float half = degrees * MathUtil::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
         AngleAxis(zDegrees, Vector3::forward());
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  float cosine = Vector3::Dot(a, b);
  // For opposite vectors the cross product and 1 + cosine both vanish, so a half turn about some
  // perpendicular axis is used.
  if (cosine < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    // When a lies along right the first cross product is almost zero, and up supplies the axis
    // instead.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 axis = Vector3::Cross(a, b);
  // Adding 1 to the cosine yields the half angle after normalizing: perpendicular vectors give an
  // axis of length 1 and w = 1, hence 0.7071 each, a 90 degree turn.
  return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // With up parallel to the view direction no right vector exists, so the shortest turn is taken
  // and up is ignored.
  if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), f);
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f converted to a quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times a component that is large enough. A half turn about y has a
  // trace of -1, which would make s zero here; the m11 branch gets s = 4 and y = 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = MathUtil::Clamp01(t);
  float cosine = Dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter arc.
  if (cosine < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  // Nearly equal rotations have a sine close to 0, so a normalized linear blend avoids that
  // division.
  if (cosine > 0.9995f) {
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
        .normalized();
  }
  float angle = std::acos(cosine);
  float sa = std::sin((1.0f - t) * angle) / std::sin(angle);
  float sb = std::sin(t * angle) / std::sin(angle);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float cosine = std::fabs(Dot(a, b));
  // Rotations less than about 0.16 degrees apart report exactly 0, which hides rounding noise.
  return cosine > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(std::fmin(cosine, 1.0f)) * MathUtil::Rad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
  // The rotation matrix is Ry * Rx * Rz; read the angles back from its elements.
  float m12 = 2.0f * (y * z - w * x);
  float sinX = MathUtil::Clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey;
  float ez;
  // Near x = 90 or -90 degrees, y and z turn about the same axis and can't be separated. The other
  // branch puts the whole turn in y: Euler(90, 30, 10) reads back as about (90, 20, 0).
  if (std::fabs(sinX) < 0.99999f) {
    float m02 = 2.0f * (x * z + w * y);
    float m22 = 1.0f - 2.0f * (x * x + y * y);
    float m10 = 2.0f * (x * y + w * z);
    float m11 = 1.0f - 2.0f * (x * x + z * z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    float m20 = 2.0f * (x * z - w * y);
    float m00 = 1.0f - 2.0f * (y * y + z * z);
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {MathUtil::Repeat360(ex * MathUtil::Rad2Deg), MathUtil::Repeat360(ey * MathUtil::Rad2Deg),
          MathUtil::Repeat360(ez * MathUtil::Rad2Deg)};
}

Quaternion Quaternion::normalized() const {
  float length = std::sqrt(x * x + y * y + z * z + w * w);
  return length > 1e-12f ? Quaternion(x / length, y / length, z / length, w / length) : identity();
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  // Choosing the sign with w at or above 0 keeps the angle within 180 degrees.
  Quaternion q = w < 0.0f ? Quaternion(-x, -y, -z, -w) : *this;
  degrees = 2.0f * std::acos(MathUtil::Clamp(q.w, -1.0f, 1.0f)) * MathUtil::Rad2Deg;
  float s = std::sqrt(std::fmax(0.0f, 1.0f - q.w * q.w));
  // Hardly any turn leaves the axis undefined, so right stands in and the division is skipped.
  axis = s < 1e-6f ? Vector3::right() : Vector3(q.x / s, q.y / s, q.z / s);
}

}  // namespace engine
