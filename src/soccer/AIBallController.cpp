/*
 * Turns an AI car's collision with the plain ball into one or two impulses on the ball's body.
 * BumpedBall filters out other collisions; the handler then gathers the car, the contact and the
 * stadium's aims, and applies what AIBumpImpulses returns in order. Aims are passed as pointers,
 * so that null can mean there is none.
 */
#include "soccer/AIBallController.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "soccer/BallBump.h"
#include "soccer/StadiumController.h"
#include "vehicles/TavikSmartAICar.h"

void AIBallController::OnCollisionEnter(const Collision& collision) {
  Rigidbody* ball = BumpedBall(collision);
  if (!ball) return;
  const TavikSmartAICar* car = zelk.get();
  // Reading contact 0 relies on BumpedBall, which returns null when there are no contacts.
  const BumpContact contact{.carPosition = transform().position(),
                            .carForward = transform().forward(),
                            .awayFromCar = -collision.GetContact(0).normal,
                            .speed = car ? car->speed : 0.0f,
                            .bumperForce = bumperForce};
  // Free driving has no stadium, and so no aim points.
  const StadiumController* stadium = StadiumController::instance.get();
  const GameObject* playerAim = stadium ? stadium->PlayerAiHitPoint.get() : nullptr;
  const GameObject* aiAim = stadium ? stadium->AiHitPoint.get() : nullptr;
  // Zero is just a filler here: without an aim object, null is passed on.
  const Vector3 playerAimPoint = playerAim ? playerAim->transform().position() : Vector3::zero();
  const Vector3 aiAimForward = aiAim ? aiAim->transform().forward() : Vector3::zero();
  const BumpImpulses impulses = AIBumpImpulses(contact, isPlayerAI, isSmartOpponent,
                                               playerAim ? &playerAimPoint : nullptr, aiAim ? &aiAimForward : nullptr);
  for (int i = 0; i < impulses.count; ++i) ball->AddForce(impulses.impulse[static_cast<size_t>(i)], ForceMode::Impulse);
}
