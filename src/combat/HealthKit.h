// The health pack: the player's car driving into it gains health (no cap
// here) and the pack goes back to the pool, once however many of the car's
// colliders enter it in the same step.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class HealthKit final : public Component {
 public:
  float healthToIncrease = 30.0f;
  /// The pack's pooled root object.
  Handle<GameObject> objectToPoolBack;

  void OnEnable() override { collected_ = false; }
  void OnTriggerEnter(Collider& other) override;

 private:
  bool collected_ = false;
};
