/*
 * Filters the scene's colliders by layer, liveness and being static, and lets each one that passes
 * append its triangles to one list.
 */
#include "platform/nav/StaticLevelGeometry.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

std::vector<Vector3> CollectStaticLevelGeometry(int excludedLayers) {
  std::vector<Vector3> triangles;
  for (const Collider* collider : GameObject::FindObjectsOfType<Collider>()) {
    // Bit n of the mask stands for layer n: a mask of 8 leaves out layer 3.
    if ((excludedLayers >> collider->gameObject().layer()) & 1) continue;
    if (collider->isLive() && collider->isStatic()) collider->AppendWorldTriangles(triangles);
  }
  return triangles;
}
