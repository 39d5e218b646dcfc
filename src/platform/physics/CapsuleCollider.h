// A capsule collider: a cylinder with round ends along one local axis.
// `height` is the full length including both ends (at least 2 × radius).
#pragma once

#include "platform/physics/Collider.h"

struct CapsuleColliderDef {
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 = X, 1 = Y, 2 = Z
  bool isTrigger = false;
};

class CapsuleCollider final : public Collider {
 public:
  explicit CapsuleCollider(CapsuleColliderDef def = {})
      : Collider(def.center, def.isTrigger), radius_(def.radius), height_(def.height), direction_(def.direction) {}
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetRadius(float radius);
  void SetHeight(float height);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  float Volume(Vector3 scale) const override;
  void AppendLocalTriangles(std::vector<Vector3>& out) const override;

 private:
  /// Radius and half the length of the straight part, at a scale.
  void Dimensions(Vector3 scale, float& radius, float& halfStraight) const;

  float radius_;
  float height_;
  int direction_;
};
