#include "platform/nav/StaticLevelGeometry.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

std::vector<Vector3> CollectStaticLevelGeometry() {
  std::vector<Vector3> triangles;
  for (const Collider* collider : GameObject::FindObjectsOfType<Collider>())
    if (collider->isLive() && collider->isStatic()) collider->AppendWorldTriangles(triangles);
  return triangles;
}
