// Where a wheel touches the ground, and how its tyre is slipping there.
#pragma once

#include "platform/core/Vector3.h"

class Collider;

struct WheelHit {
  Vector3 point;
  Vector3 normal;
  /// The tyre's rolling direction and its sideways (right) direction on the ground.
  Vector3 forwardDir;
  Vector3 sidewaysDir;
  /// Suspension force pressing the wheel on the ground, newtons.
  float force = 0.0f;
  /// (wheel surface speed − ground speed) / the larger of the two, as it
  /// still slides once the tyre has pushed: positive when the wheel spins, −1
  /// when locked while moving; 0 rolling freely or gripping within its limit.
  float forwardSlip = 0.0f;
  /// Slip angle of the contact patch in radians, positive when it slides to the right.
  float sidewaysSlip = 0.0f;
  Collider* collider = nullptr;
};
