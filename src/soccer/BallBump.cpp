#include "soccer/BallBump.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "soccer/Ball.h"
#include "state/MConstants.h"

Rigidbody* BumpedBall(const Collision& collision) {
  if (MConstants::MagnetMode != MConstants::SOCCER_MODE::NON_MAGNET) return nullptr;
  if (collision.contacts.empty()) return nullptr;
  Ball* ball = collision.gameObject().GetComponent<Ball>();
  return ball ? ball->rb.get() : nullptr;
}

Vector3 AwayFromCar(const Collision& collision) { return -collision.GetContact(0).normal; }
