/*
 * Builds rotations from angles, axes and directions, blends them and reads them back as Euler
 * angles. Since q and -q are the same rotation, the blends flip one input when the dot product is
 * negative, and Angle takes its absolute value. RotateTowards turns an angle limit into a fraction
 * for Slerp.
 */
#include "platform/core/Quaternion.h"

#include <cmath>

Quaternion::HalfAngle Quaternion::HalfAngleOf(float degrees) {
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  return {std::sin(half), std::cos(half)};
}

Quaternion Quaternion::AngleAxis(HalfAngle half, Vector3 axis) {
  const Vector3 n = axis.normalized();
  if (n == Vector3::zero()) return identity();
  return {n.x * half.sin, n.y * half.sin, n.z * half.sin, half.cos};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) { return AngleAxis(HalfAngleOf(degrees), axis); }

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // The rightmost turn applies first: Z, then X, then Y. eulerAngles relies on this order.
  return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}

// Gets one component from the diagonal and the others by dividing by s, four times that component.
// The branches pick one that is not near zero: a half turn about X has m00 = 1 and trace -1, so s
// = 4 and q = (1, 0, 0, 0).
static Quaternion FromBasis(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
  // Columns of the rotation matrix are the rotated axes.
  float m00 = xAxis.x, m01 = yAxis.x, m02 = zAxis.x;
  float m10 = xAxis.y, m11 = yAxis.y, m12 = zAxis.y;
  float m20 = xAxis.z, m21 = yAxis.z, m22 = zAxis.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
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

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-10f) {
    // Looking straight along up: any right axis will do; take one that is stable.
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::back(), f);
  }
  r = r.normalized();
  // Up is recomputed because the given one need not be perpendicular to f.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  float d = Vector3::Dot(a, b);
  // For opposite directions the cross product and 1 + d both vanish, so make a half turn about an
  // axis perpendicular to a. Crossing with X fails when a lies along it, hence Y.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // With c of length sin and w = 1 + cos, normalizing yields the half angle: at 90 degrees w
  // becomes 0.707.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near d = 1 the sine below nears zero, and it is a divisor.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fmin(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // The cutoff reads rotations less than about 0.16 degrees apart as equal, so RotateTowards then
  // lands exactly on its target.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

static float Wrap360(float degrees) {
  // fmod keeps the sign, so -90 needs the added turn to become 270. A tiny negative would end just
  // under 360 and is returned as 0.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d >= 360.0f - 1e-4f ? 0.0f : d;
}

Vector3 Quaternion::eulerAngles() const {
  // The rotation matrix is Ry * Rx * Rz; read the three angles back from it.
  Quaternion q = normalized();
  float r12 = 2.0f * (q.y * q.z - q.w * q.x);
  // Rounding can push the sine just past 1, where asin gives NaN.
  float sx = Mathf::Clamp(-r12, -1.0f, 1.0f);
  float ex = std::asin(sx), ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    float r02 = 2.0f * (q.x * q.z + q.w * q.y), r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float r10 = 2.0f * (q.x * q.y + q.w * q.z), r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // Gimbal lock: Y and Z turn about the same axis; put it all in Y.
    float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z), r20 = 2.0f * (q.x * q.z - q.w * q.y);
    // Only the difference or sum of Y and Z survives here: Euler(90, 50, 20) reads back as (90,
    // 30, 0).
    ey = std::atan2(-r20, r00);
    ez = 0.0f;
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}
