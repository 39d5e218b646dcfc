// What the wheels that leave skid marks share: finding the scene's skid-mark
// manager once at start, and the number of the wheel's last section, so that
// its next section continues the streak. A wheel in the air leaves nothing
// and ends its streak (its ground hit would be an empty one at the world
// origin).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

class Rigidbody;
class TavikSkidmarks;
class WheelCollider;
struct WheelHit;

class SkidmarkEmitter : public Component {
 public:
  /// Absolute slips of the wheel's last physics step.
  float wheelSlipAmountSideways = 0.0f;
  float wheelSlipAmountForward = 0.0f;

  /// Number of the section this wheel added last, −1 outside a streak.
  int lastMark() const { return lastSkidmark; }

 protected:
  /// Finds the manager; without one, logs once (as `owner`) and stays idle.
  void FindManager(const char* owner);
  /// One physics step of a wheel that marks while it slides: forward slip
  /// above 0.5 or sideways slip above startSlipValue, with the car faster
  /// than 1 m/s. The section sits two steps ahead of the contact point.
  void MarkWhileSliding(const WheelCollider* wheel, const Rigidbody* body);

  /// Sideways slip (an angle, radians) above which a wheel marks.
  float startSlipValue = 0.25f;
  Handle<TavikSkidmarks> skidmarks;
  int lastSkidmark = -1;
};
