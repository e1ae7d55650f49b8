/*
 * Defines the 4x4 matrix value that carries transforms and projections, with static builders and
 * the operations that apply them to column vectors.
 */
#pragma once

#include <array>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

// Column-major 4x4 matrix (m[column * 4 + row]), the layout OpenGL takes.
struct Matrix4x4 {
  // Starts as the identity, which the builders depend on for the cells they leave alone.
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s);
  // Right-handed view space looking down -z, clip depth in [-1, 1].
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);

  // Takes row before column although storage runs by column: the translation cells (0, 3) to (2,
  // 3) are m[12] to m[14].
  float& at(int row, int column) { return m[column * 4 + row]; }
  float at(int row, int column) const { return m[column * 4 + row]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(const Vector4& v) const;
  Vector3 MultiplyPoint(Vector3 p) const;   // with perspective divide
  // Ignores the resulting w, so use it for matrices without projection.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  // Returns the identity when the determinant is close to zero.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
};

}  // namespace engine
