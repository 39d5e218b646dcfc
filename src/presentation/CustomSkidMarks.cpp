#include "presentation/CustomSkidMarks.h"

#include <cstdio>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/WheelCollider.h"
#include "presentation/TavikSkidmarks.h"

namespace {
// The intensity of a full forward and sideways slip: 1 / 2.5 + 1 × 0.5.
constexpr float kIntensity = 0.9f;
}  // namespace

void CustomSkidMarks::Start() {
  wheelCollider = gameObject().GetComponent<WheelCollider>();
  FindManager("CustomSkidMarks");
}

void CustomSkidMarks::FixedUpdate() {
  TavikSkidmarks* manager = skidmarks.get();
  const WheelCollider* wheel = wheelCollider.get();
  if (!manager || !wheel) return;
  WheelHit hit;
  if (!wheel->GetGroundHit(hit)) {
    lastSkidmark = -1;  // nothing to mark in the air
    return;
  }
  // Marks as a full slide, whatever the tyre does.
  wheelSlipAmountSideways = wheelSlipAmountForward = 1.0f;
  const Vector3 position = hit.point + Vector3{2, 2, 2} * Time::fixedDeltaTime();
  char line[96];
  std::snprintf(line, sizeof line, "Point (%.2f, %.2f, %.2f)", position.x, position.y, position.z);
  Debug::Log(line);
  lastSkidmark = manager->AddSkidMark(position, hit.normal, kIntensity, lastSkidmark);
}
