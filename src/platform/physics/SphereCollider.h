// A sphere collider; a scaled object scales the radius by its largest axis.
#pragma once

#include "platform/physics/Collider.h"

struct SphereColliderDef {
  Vector3 center;
  float radius = 0.5f;
  bool isTrigger = false;
};

class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(SphereColliderDef def = {}) : Collider(def.center, def.isTrigger), radius_(def.radius) {}
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  float Volume(Vector3 scale) const override;
  void AppendLocalTriangles(std::vector<Vector3>& out) const override;

 private:
  float radius_;
};
