/*
 * Turns a capsule's stored radius, full length and axis into a Bullet shape, a volume and a
 * triangle surface. Shape and volume take their sizes from one scaling helper, so collision and
 * mass placement agree. The setters ask the base class for a rebuild when the value really
 * changes.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/physics/ColliderGeometry.h"

void CapsuleCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height == height_) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::Dimensions(Vector3 scale, float& radius, float& halfStraight) const {
  const int axis = Mathf::Clamp(direction_, 0, 2);
  const float along = std::fabs(scale[axis]);
  // A round cross-section cannot stretch two ways, so the larger sideways scale wins: scale (1, 2,
  // 3) along Y gives 3.
  const float across = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
  radius = std::max(radius_ * across, 1e-4f);
  // Radius 0.5 and height 2 at scale 1 give 2 × 0.5 - 0.5 = 0.5; a height below two radii gives 0,
  // a sphere.
  halfStraight = std::max(height_ * along * 0.5f - radius, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vector3 scale) const {
  float radius, halfStraight;
  Dimensions(scale, radius, halfStraight);
  switch (Mathf::Clamp(direction_, 0, 2)) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, 2.0f * halfStraight);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, 2.0f * halfStraight);
    default: return std::make_unique<btCapsuleShape>(radius, 2.0f * halfStraight);
  }
}

float CapsuleCollider::Volume(Vector3 scale) const {
  float r, h;
  Dimensions(scale, r, h);
  // Cylinder of length 2h plus a full sphere, with πr² factored out.
  return Mathf::PI * r * r * (2.0f * h + 4.0f / 3.0f * r);
}

void CapsuleCollider::AppendLocalTriangles(std::vector<Vector3>& out) const {
  // In local space the scale is applied afterwards, so the unscaled sizes are used.
  float r = radius_, h = std::max(height_ * 0.5f - radius_, 0.0f);
  AppendCapsuleTriangles(center(), r, h, Mathf::Clamp(direction_, 0, 2), out);
}
