/*
 * Turns a wheel's ground contact into streak sections, one physics step at a time. FindManager has
 * to run first, because MarkWhileSliding does nothing while the manager handle is empty. The
 * number AddSkidMark returns is handed back to it on the next step, and resetting it to −1 is what
 * breaks the streak.
 */
#include "presentation/SkidmarkEmitter.h"

#include <cmath>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "presentation/TavikSkidmarks.h"

void SkidmarkEmitter::FindManager(const char* owner) {
  skidmarks = GameObject::FindObjectOfType<TavikSkidmarks>();
  if (!skidmarks)
    Debug::Log(std::string(owner) + ": no skid-mark manager in the scene; skid marks will not be drawn");
}

void SkidmarkEmitter::MarkWhileSliding(const WheelCollider* wheel, const Rigidbody* body) {
  TavikSkidmarks* manager = skidmarks.get();
  if (!manager || !wheel) return;
  WheelHit hit;
  if (!wheel->GetGroundHit(hit)) {
    wheelSlipAmountSideways = wheelSlipAmountForward = 0.0f;
    lastSkidmark = -1;
    return;
  }
  wheelSlipAmountSideways = std::fabs(hit.sidewaysSlip);
  wheelSlipAmountForward = std::fabs(hit.forwardSlip);
  // Without a body the speed is zero and fails the test below, so the wheel leaves no marks.
  const Vector3 velocity = body ? body->velocity() : Vector3::zero();
  const bool sliding = wheelSlipAmountForward > 0.5f || wheelSlipAmountSideways > startSlipValue;
  if (!sliding || velocity.magnitude() <= 1.0f) {
    lastSkidmark = -1;
    return;
  }
  const Vector3 ahead = hit.point + velocity * (2.0f * Time::fixedDeltaTime());
  // Forward slip 1.0 with sideways slip 0.4 gives 0.4 + 0.2 = 0.6.
  lastSkidmark = manager->AddSkidMark(ahead, hit.normal,
                                      wheelSlipAmountForward / 2.5f + wheelSlipAmountSideways * 0.5f, lastSkidmark);
}
