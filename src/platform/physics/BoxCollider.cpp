/*
 * Builds the Bullet box, volume and triangles from the collider's size, and reports a size change
 * through ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/physics/ColliderGeometry.h"

void BoxCollider::SetSize(Vector3 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 scale) const {
  // btBoxShape takes half extents: size 2 at scale -3 gives -3, which fabs turns into 3.
  const Vector3 h = Vector3::Scale(size_, scale) * 0.5f;
  auto shape = std::make_unique<btBoxShape>(btVector3(std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)));
  return shape;
}

float BoxCollider::Volume(Vector3 scale) const {
  const Vector3 s = Vector3::Scale(size_, scale);
  return std::fabs(s.x * s.y * s.z);
}

void BoxCollider::AppendLocalTriangles(std::vector<Vector3>& out) const { AppendBoxTriangles(center(), size_, out); }
