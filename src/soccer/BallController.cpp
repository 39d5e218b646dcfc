#include "soccer/BallController.h"

#include <algorithm>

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
  const float speed = car ? car->speed() : 0.0f;

  // Free driving has a ball but no stadium, and so no aim point: every bump
  // there is a glancing one.
  const StadiumController* stadium = StadiumController::instance.get();
  const GameObject* aimPoint = stadium ? stadium->PlayerAiHitPoint.get() : nullptr;
  if (aimPoint) {
    const Vector3 aim = aimPoint->transform().position() - transform().position();
    if (Vector3::Angle(aim, transform().forward()) <= kFacingAngle) {
      ball->AddForce(aim.normalized() * (bumperForce * speed), ForceMode::Impulse);
      return;
    }
  }
  Vector3 away = AwayFromCar(collision);
  away.y = 0.0f;
  ball->AddForce(away * (bumperForce * std::min(speed, kGlancingSpeedCap)), ForceMode::Impulse);
}
