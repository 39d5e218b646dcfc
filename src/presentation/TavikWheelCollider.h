// Skid marks of one wheel of an AI car: on each of its wheel colliders,
// marking while the wheel slides, at the speed of the car's body.
#pragma once

#include "platform/core/Handle.h"
#include "presentation/SkidmarkEmitter.h"

class Rigidbody;
class TavikSmartAICar;
class WheelCollider;

class TavikWheelCollider final : public SkidmarkEmitter {
 public:
  /// The AI car on the wheel's root object, found at start.
  Handle<TavikSmartAICar> carController;

  void Start() override;
  void FixedUpdate() override;

 private:
  Handle<WheelCollider> wheelCollider;
  Handle<Rigidbody> carRigid;
};
