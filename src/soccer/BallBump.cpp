/*
 * Computes bump impulses from plain contact data and leaves applying them to the collision
 * handlers, which ask BumpedBall first. The strength is bumperForce times speed, times a factor
 * for aimed AI bumps.
 */
#include "soccer/BallBump.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "soccer/Ball.h"
#include "state/MConstants.h"

Vector3 PlayerBumpImpulse(const BumpContact& c, const Vector3* aimPoint) {
  if (aimPoint) {
    const Vector3 aim = *aimPoint - c.carPosition;
    if (Vector3::Angle(aim, c.carForward) <= kFacingAngle) return aim.normalized() * (c.bumperForce * c.speed);
  }
  Vector3 away = c.awayFromCar;
  away.y = 0.0f;
  // The flattened direction is not normalised again, so a steep contact pushes more weakly. A
  // speed of 200 counts as 130 here, but in full when the car faces its aim.
  return away * (c.bumperForce * std::min(c.speed, kGlancingSpeedCap));
}

BumpImpulses AIBumpImpulses(const BumpContact& c, bool isPlayerAI, bool isSmartOpponent,
                            const Vector3* playerAimPoint, const Vector3* aiAimForward) {
  BumpImpulses out;
  if (isPlayerAI && playerAimPoint) {
    out.Add((*playerAimPoint - c.carPosition).normalized() * (c.bumperForce * kTeamMateFactor * c.speed));
    return out;
  }
  // The aimed push is added before the contact push, which fills both places in BumpImpulses.
  if (!isPlayerAI && isSmartOpponent && aiAimForward) out.Add(*aiAimForward * (c.bumperForce * kSmartAimFactor * c.speed));
  out.Add(c.awayFromCar * (c.bumperForce * c.speed));
  return out;
}

Rigidbody* BumpedBall(const Collision& collision) {
  if (MConstants::MagnetMode != MConstants::SOCCER_MODE::NON_MAGNET) return nullptr;
  if (collision.contacts.empty()) return nullptr;
  Ball* ball = collision.gameObject().GetComponent<Ball>();
  return ball ? ball->rb.get() : nullptr;
}
