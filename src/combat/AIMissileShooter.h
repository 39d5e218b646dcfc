// An AI car's launcher: it turns its gun to the AI's chase target and fires
// a pooled "AIMissile" from it at `bulletVelocity`. A missile pickup the car
// drives over pulls the trigger.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class AIMissileShooter final : public Component {
 public:
  Handle<GameObject> gun;
  /// Launch speed, metres per second.
  float bulletVelocity = 150.0f;

  void Fire();

  const OperationTable& operations() const override;
};
