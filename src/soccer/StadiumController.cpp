/*
 * Publishes itself as the instance on Awake, then reacts to a Ball only while a team-mate is set:
 * without one the stadium does not turn either.
 */
#include "soccer/StadiumController.h"

#include "platform/physics/Collider.h"
#include "soccer/Ball.h"
#include "vehicles/TavikSmartAICar.h"

void StadiumController::Awake() { instance = this; }

void StadiumController::OnTriggerEnter(Collider& other) {
  TavikSmartAICar* mate = playerAICar.get();
  if (!mate) return;
  GameObject& ball = other.gameObject();
  if (!ball.GetComponent<Ball>()) return;
  mate->FollowPlayer = true;
  transform().LookAt(ball.transform().position(), Vector3::up());
}
