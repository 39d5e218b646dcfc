/*
 * Moves one emitter to the first contact of a hard enough hit and scales its burst by the impact
 * speed.
 */
#include "presentation/ImpactSparks.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"

void ImpactSparks::OnCollisionEnter(const Collision& collision) {
  ParticleEmitter* emitter = sparks.get();
  const float speed = collision.relativeVelocity.magnitude();
  if (!emitter || collision.contactCount() == 0 || speed < minimumSpeed) return;
  const ContactPoint& contact = collision.GetContact(0);
  emitter->transform().SetPosition(contact.point);
  emitter->transform().SetForward(contact.normal);
  // Slower hits have already returned, so this is at least 1: 9 m/s against a minimum of 6 gives
  // 1.5, and 14 sparks become 21.
  const float strength = std::min(speed / minimumSpeed, 4.0f);
  emitter->Emit(static_cast<int>(static_cast<float>(sparksPerHit) * strength));
}
