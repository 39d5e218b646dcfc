// A box collider: `size` is the full extent along each local axis.
#pragma once

#include "platform/physics/Collider.h"

// Starting values for a BoxCollider; by default a solid unit box.
struct BoxColliderDef {
  Vector3 center;
  Vector3 size = Vector3::one();
  bool isTrigger = false;
};

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(BoxColliderDef def = {}) : Collider(def.center, def.isTrigger), size_(def.size) {}
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);

 protected:
  // The scale is applied here and in Volume, while `size_` stays unscaled.
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  float Volume(Vector3 scale) const override;
  void AppendLocalTriangles(std::vector<Vector3>& out) const override;

 private:
  // Change it through SetSize, which calls ShapeChanged when the value differs.
  Vector3 size_;
};
