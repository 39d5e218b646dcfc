// The player's car's launcher: fires a pooled "Missile" from its gun and
// gives the car its jump impulse. The HUD decides when either happens (its
// buttons and their keys). The instance is the launcher of the car being
// driven.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class Rigidbody;

class MissileShoot final : public Component {
 public:
  static inline Handle<MissileShoot> instance;

  /// Launch point and direction of the missiles.
  Handle<GameObject> gun;
  /// Jump strength: the impulse is mass × force, as a force for one game step.
  float force = 500.0f;
  Handle<Rigidbody> rigidbody;

  /// Takes a "Missile" from the pool and puts it at the gun; with none idle
  /// nothing is fired. True when a missile was launched.
  bool Fire();
  /// The jump: world up, in the car's own axes, times mass and force.
  void addUpForce();

  const OperationTable& operations() const override;
  void Awake() override;
};
