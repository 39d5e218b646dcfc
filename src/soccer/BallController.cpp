/*
 * Gives the plain ball one impulse when the player's car hits it. BumpedBall decides whether the
 * collision counts, and PlayerBumpImpulse works from the contact and the same stadium point that
 * AI team-mates aim at. Without a car in zelk the speed is 0, and so is the impulse.
 */
#include "soccer/BallController.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "soccer/BallBump.h"
#include "soccer/StadiumController.h"

void BallController::OnCollisionEnter(const Collision& collision) {
  Rigidbody* ball = BumpedBall(collision);
  if (!ball) return;
  const CarController* car = zelk.get();
  const BumpContact contact{.carPosition = transform().position(),
                            .carForward = transform().forward(),
                            .awayFromCar = -collision.GetContact(0).normal,
                            .speed = car ? car->speed() : 0.0f,
                            .bumperForce = bumperForce};
  const StadiumController* stadium = StadiumController::instance.get();
  const GameObject* aim = stadium ? stadium->PlayerAiHitPoint.get() : nullptr;
  // The zero is never used as a target, since null is passed without an aim.
  const Vector3 aimPoint = aim ? aim->transform().position() : Vector3::zero();
  ball->AddForce(PlayerBumpImpulse(contact, aim ? &aimPoint : nullptr), ForceMode::Impulse);
}
