// A 4D vector: mesh tangents (direction and handedness) and other packed values.
#pragma once

#include "platform/core/Vector3.h"

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

  constexpr Vector3 xyz() const { return {x, y, z}; }
  constexpr bool operator==(const Vector4&) const = default;
};
