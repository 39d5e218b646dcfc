// The missile pack: the player's car picking it up gains two missiles; an
// AI car driving over it fires one missile at the player. Either way the
// pack goes back to the pool, once per pick-up even when several colliders
// of the car enter it in the same step.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class MissileKit final : public Component {
 public:
  static constexpr int kMissilesPerPack = 2;

  /// The pack's pooled root object.
  Handle<GameObject> objectToPoolBack;

  void OnEnable() override { collected_ = false; }
  void OnTriggerEnter(Collider& other) override;

 private:
  bool collected_ = false;
};
