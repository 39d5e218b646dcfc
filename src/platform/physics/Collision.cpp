/*
 * Resolves the other side to its object, body first; without a body, `collider` must be set.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

GameObject& Collision::gameObject() const {
  return rigidbody ? rigidbody->gameObject() : collider->gameObject();
}

Transform& Collision::transform() const { return gameObject().transform(); }
