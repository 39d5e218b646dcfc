// A 3D vector. Y is up, Z is forward, X is right as seen on screen.
#pragma once

#include <cmath>

#include "platform/core/Mathf.h"

// Holds three floats and the vector arithmetic built on them. Operators work per component, while
// lengths, angles and projections derive from Dot and sqrMagnitude. Functions that divide by a
// length first test for a tiny or zero one and return a fixed result instead of NaN. The static
// helpers leave their arguments unchanged and return a new value.
struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  // Any index other than 0 or 1 reads z; there is no range check.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  /// Unit vector in the same direction; zero for a (near) zero vector.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: Cross(right, up) is forward, Cross(up, right) is
  // back.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  /// a + (b - a) * t with t clamped to 0..1.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  /// Moves current towards target by at most maxDistance, never overshooting.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // The zero test matters when maxDistance is negative, where the first test fails and the
    // division below would be 0/0. Otherwise, going from 0 to 10 on one axis with maxDistance 3
    // gives 3.
    if (m <= maxDistance || m == 0.0f) return target;
    return current + d / m * maxDistance;
  }
  /// Unsigned angle between two directions in degrees, 0..180.
  static float Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, for which acos returns
    // NaN, hence the clamp.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  /// Angle from `from` to `to` in degrees, signed by the turn about `axis`.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float a = Angle(from, to);
    // Forward to right about up gives +90, because their cross product points up; right to forward
    // gives -90. If the cross product has no part along the axis, the angle stays positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
  }
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    float s = onNormal.sqrMagnitude();
    // Dividing by the squared length means onNormal need not be a unit vector: (3,4,0) onto
    // (2,0,0) gives 6/4 = 1.5 times it, which is (3,0,0). ProjectOnPlane then leaves (0,4,0).
    return s < 1e-15f ? zero() : onNormal * (Dot(v, onNormal) / s);
  }
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float m = v.magnitude();
    return m > maxLength ? v * (maxLength / m) : v;
  }
  // Expects a unit normal, as nothing here divides by its length. For example, (1,-1,0) against up
  // becomes (1,1,0).
  static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
  // Works per component, so the result can mix both inputs; fmin and fmax pick the number when the
  // other operand is NaN.
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
