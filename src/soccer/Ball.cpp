/*
 * Pushes the ball down by a fixed impulse per step in a tagged volume, so the total push depends
 * on the physics step rate.
 */
#include "soccer/Ball.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "state/MConstants.h"

void Ball::OnTriggerStay(Collider& other) {
  if (!other.gameObject().CompareTag(Tags::BallTrigger)) return;
  if (Rigidbody* body = rb.get()) body->AddForce(Vector3::down() * kTriggerPush, ForceMode::Impulse);
}
