// A 4x4 matrix stored column by column, as OpenGL reads it. Used for world
// poses, cameras and projection.
#pragma once

#include <array>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  /// Perspective projection for a camera looking along +Z, to OpenGL clip space.
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  /// Orthographic projection of a box half-height `size` around the view axis.
  static Matrix4x4 Ortho(float size, float aspect, float nearPlane, float farPlane);
  Matrix4x4 inverse() const;

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
};
