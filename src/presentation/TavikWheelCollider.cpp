/*
 * Passes one wheel's collider and its car's body to the shared marking step, once Start has found
 * them.
 */
#include "presentation/TavikWheelCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "vehicles/TavikSmartAICar.h"

void TavikWheelCollider::Start() {
  wheelCollider = gameObject().GetComponent<WheelCollider>();
  GameObject& root = transform().root().gameObject();
  carController = root.GetComponent<TavikSmartAICar>();
  // On a root that is no AI car the body stays unset, and the wheel never marks.
  if (carController) carRigid = root.GetComponent<Rigidbody>();
  FindManager("TavikWheelCollider");
}

void TavikWheelCollider::FixedUpdate() { MarkWhileSliding(wheelCollider.get(), carRigid.get()); }
