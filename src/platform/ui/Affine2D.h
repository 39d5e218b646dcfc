// A 2D affine map of screen pixels: how a UI element turned by its own and
// its parents' rotations is placed on the screen.
#pragma once

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Vector2.h"

struct Affine2D {
  // x' = a x + c y + tx, y' = b x + d y + ty
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  /// Counter-clockwise on the screen by `degrees` about `centre`.
  static Affine2D RotationAbout(Vector2 centre, float degrees) {
    float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, centre.x - cs * centre.x + sn * centre.y, centre.y - sn * centre.x - cs * centre.y};
  }
  /// This map after `inner` (inner first).
  Affine2D operator*(const Affine2D& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  Affine2D Inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};
