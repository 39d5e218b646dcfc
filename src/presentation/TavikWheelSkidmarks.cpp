/*
 * Start looks up the collider and the vehicle's body; without a vehicle the speed counts as zero
 * and nothing is marked.
 */
#include "presentation/TavikWheelSkidmarks.h"

#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

void TavikWheelSkidmarks::Start() {
  wheel_col = gameObject().GetComponent<WheelCollider>();
  if (GameObject* v = vehicle.get()) vehicleRigid = v->GetComponent<Rigidbody>();
  FindManager("TavikWheelSkidmarks");
}

void TavikWheelSkidmarks::FixedUpdate() { MarkWhileSliding(wheel_col.get(), vehicleRigid.get()); }
