/*
 * Scales the shake with the contact's relative speed: 12.5 m/s gives 12.5 / 25 = half strength.
 */
#include "presentation/PadRumble.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/physics/Collision.h"

void PadRumble::OnCollisionEnter(const Collision& collision) {
  const float speed = collision.relativeVelocity.magnitude();
  if (speed < kHardHitSpeed) return;
  Input::Rumble(std::min(speed / kFullShakeSpeed, 1.0f), kShakeSeconds);
}
