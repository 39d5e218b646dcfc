#include "soccer/Ball.h"

#include "match/HudMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "soccer/MagnetBallController.h"
#include "state/MConstants.h"

namespace {
// Below this speed, metres per second, the ball counts as lying still.
constexpr float kStillSpeed = 0.5f;
// The hop: up, and across towards the middle of the pitch (the world's origin), metres per second.
constexpr float kHopUp = 6.0f;
constexpr float kHopAcross = 4.0f;
}  // namespace

void Ball::FixedUpdate() {
  Rigidbody* body = rb.get();
  const HudMenuManager* hud = HudMenuManager::instance.get();
  const MagnetBallController* magnet = gameObject().GetComponent<MagnetBallController>();
  // Held still before the kick-off, replaying a goal or held by a magnet: not lying in open play.
  const bool inPlay = body && !body->isKinematic() && !(hud && hud->IsGoalReset) && !(magnet && magnet->magnetInZone);
  if (!inPlay || body->velocity().magnitude() > kStillSpeed) {
    stillFor_ = 0.0f;
    return;
  }
  stillFor_ += Time::fixedDeltaTime();
  if (stillFor_ < kStallSeconds) return;
  stillFor_ = 0.0f;
  Vector3 toMiddle = -transform().position();
  toMiddle.y = 0.0f;
  const Vector3 across = toMiddle.sqrMagnitude() > 1.0f ? toMiddle.normalized() * kHopAcross : Vector3::zero();
  body->AddForce(Vector3::up() * kHopUp + across, ForceMode::VelocityChange);
}

void Ball::OnTriggerStay(Collider& other) {
  if (!other.gameObject().CompareTag(Tags::BallTrigger)) return;
  if (Rigidbody* body = rb.get()) body->AddForce(Vector3::down() * kTriggerPush, ForceMode::Impulse);
}
