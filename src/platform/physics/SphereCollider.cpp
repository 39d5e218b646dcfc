/*
 * Supplies a sphere's collision shape, volume and triangles; the first two share one scaling rule,
 * while the triangles use the unscaled radius.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/physics/ColliderGeometry.h"

namespace {
// Absolute values let mirrored axes count: (1, -3, 2) gives 3.
float LargestAxis(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

void SphereCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vector3 scale) const {
  // The floor keeps a zero radius or scale from producing an empty shape.
  return std::make_unique<btSphereShape>(std::max(radius_ * LargestAxis(scale), 1e-4f));
}

float SphereCollider::Volume(Vector3 scale) const {
  const float r = radius_ * LargestAxis(scale);
  return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

void SphereCollider::AppendLocalTriangles(std::vector<Vector3>& out) const {
  AppendCapsuleTriangles(center(), radius_, 0.0f, 1, out);
}
