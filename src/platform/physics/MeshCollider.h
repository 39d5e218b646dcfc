// A static triangle mesh (ground, ramps, arena walls), in the object's local
// space. It never moves with a rigid body: one under a body stays where it was
// built and the body's other colliders carry the body.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

struct MeshColliderDef {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
  bool isTrigger = false;
};

class MeshCollider final : public Collider {
 public:
  explicit MeshCollider(MeshColliderDef def = {});
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  float Volume(Vector3) const override { return 0.0f; }
  void AppendLocalTriangles(std::vector<Vector3>& out) const override;
  bool canMove() const override { return false; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};
