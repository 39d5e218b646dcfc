/*
 * Slerps the object's rotation towards the direction of its target, measured afresh each frame
 * from both current positions.
 */
#include "platform/anim/SmoothLookAt.h"

#include "platform/core/Time.h"

void SmoothLookAt::LateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  Vector3 toTarget = t->transform().position() - transform().position();
  if (toTarget.sqrMagnitude() < 1e-8f) return;  // standing on the target: no direction to face
  Quaternion wanted = Quaternion::LookRotation(toTarget);
  // With damping 6 a frame of 0.02 s covers 12% of the remaining angle.
  transform().SetRotation(Quaternion::Slerp(transform().rotation(), wanted, Time::deltaTime() * damping));
}
