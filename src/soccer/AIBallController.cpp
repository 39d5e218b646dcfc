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
  const float speed = car ? car->speed : 0.0f;
  // Without a stadium (free driving) there are no aim points: every bump is
  // a plain push along the contact.
  const StadiumController* stadium = StadiumController::instance.get();

  if (isPlayerAI) {
    if (const GameObject* aim = stadium ? stadium->PlayerAiHitPoint.get() : nullptr) {
      const Vector3 towards = (aim->transform().position() - transform().position()).normalized();
      ball->AddForce(towards * (bumperForce * kTeamMateFactor * speed), ForceMode::Impulse);
      return;
    }
  } else if (isSmartOpponent) {
    if (const GameObject* aim = stadium ? stadium->AiHitPoint.get() : nullptr)
      ball->AddForce(aim->transform().forward() * (bumperForce * kSmartAimFactor * speed), ForceMode::Impulse);
  }
  ball->AddForce(AwayFromCar(collision) * (bumperForce * speed), ForceMode::Impulse);
}
