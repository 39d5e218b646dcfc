/*
 * Finds the scene object behind a hit, preferring the attached body over the collider itself.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// Needs a non-null collider, unlike rigidbody().
Transform& RaycastHit::transform() const {
  Rigidbody* b = rigidbody();
  return b ? b->transform() : collider->transform();
}
