// Skid marks of one wheel of any vehicle (the player's car): on a wheel
// collider, marking while the wheel slides, at the speed of the vehicle
// named in `vehicle`.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "presentation/SkidmarkEmitter.h"

class Rigidbody;
class WheelCollider;

class TavikWheelSkidmarks final : public SkidmarkEmitter {
 public:
  /// The vehicle whose rigid body gives the speed.
  Handle<GameObject> vehicle;

  void Start() override;
  void FixedUpdate() override;

 private:
  Handle<WheelCollider> wheel_col;
  Handle<Rigidbody> vehicleRigid;
};
