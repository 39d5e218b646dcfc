/*
 * Deactivates its own object when a collider tagged as the player's enters its trigger.
 */
#include "match/StartHider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "state/MConstants.h"

void StartHider::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag(Tags::PlayerCollider)) gameObject().SetActive(false);
}
