// A unit quaternion rotation. Rotating the forward axis by a positive angle
// about up turns it to the right. Euler angles are in degrees, applied Z,
// then X, then Y; read back they lie in 0..360.
#pragma once

#include "platform/core/Vector3.h"

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  /// The sine and cosine of half an angle given in degrees, which is what a
  /// turn by that angle needs of it: a turn by a fixed angle about an axis
  /// that changes works them out once.
  struct HalfAngle {
    float sin = 0, cos = 1;
  };
  static HalfAngle HalfAngleOf(float degrees);
  /// AngleAxis(degrees, axis), to the bit, with `half` = HalfAngleOf(degrees).
  static Quaternion AngleAxis(HalfAngle half, Vector3 axis);
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  /// Turns the forward axis to `forward`, with `up` as near to the up axis as
  /// it can be. A zero forward gives the identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  /// Spherical interpolation along the shorter arc, t clamped to 0..1.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  /// Normalised linear interpolation, t clamped to 0..1.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  /// Rotates from towards to by at most maxDegrees.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  /// Angle in degrees between two rotations, 0..180.
  static float Angle(Quaternion a, Quaternion b);

  /// Euler angles in degrees, each in 0..360.
  Vector3 eulerAngles() const;
  Quaternion normalized() const;

  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }
  constexpr bool operator==(const Quaternion&) const = default;
};
