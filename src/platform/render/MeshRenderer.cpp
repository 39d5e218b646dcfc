/*
 * Finds the mesh to draw through the MeshFilter on the same object and derives a world-space box
 * from it and the object's pose.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/core/GameObject.h"

const Mesh* MeshRenderer::mesh() const {
  MeshFilter* filter = filter_.get();
  if (!filter) {
    filter = gameObject().GetComponent<MeshFilter>();
    // Kept for later calls; as long as no filter is found, the next call searches again.
    filter_ = filter;
  }
  return filter ? filter->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Mesh* m = mesh();
  // Without a mesh the box is empty and sits at the object's position.
  if (!m) return {transform().position(), {}};
  Matrix4x4 world = transform().localToWorldMatrix();
  Bounds local = m->bounds();
  Vector3 centre = world.MultiplyPoint3x4(local.center);
  // Each world axis extent is the sum of the absolute matrix entries times the local extents.
  Vector3 e = local.extents;
  Vector3 extents{std::fabs(world.at(0, 0)) * e.x + std::fabs(world.at(0, 1)) * e.y + std::fabs(world.at(0, 2)) * e.z,
                  std::fabs(world.at(1, 0)) * e.x + std::fabs(world.at(1, 1)) * e.y + std::fabs(world.at(1, 2)) * e.z,
                  std::fabs(world.at(2, 0)) * e.x + std::fabs(world.at(2, 1)) * e.y + std::fabs(world.at(2, 2)) * e.z};
  return {centre, extents};
}
