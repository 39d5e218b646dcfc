// The impulses a car's bump gives the plain ball, as plain functions of the
// contact, so the player's car and the AI cars push the ball by one set of
// rules and the rules can be checked without driving a car into a ball.
#pragma once

#include <array>

#include "platform/core/Vector3.h"

struct Collision;
class Rigidbody;

/// What a bump knows of the car and the contact.
struct BumpContact {
  Vector3 carPosition;
  Vector3 carForward;
  /// The reversed normal of the first contact: from the car towards the ball.
  Vector3 awayFromCar;
  /// The bumping car's speed figure.
  float speed = 0.0f;
  float bumperForce = 0.0f;
};

/// Up to two impulses, added to the ball in order.
struct BumpImpulses {
  std::array<Vector3, 2> impulse{};
  int count = 0;
  void Add(Vector3 v) { impulse[static_cast<size_t>(count++)] = v; }
};

/// Speed above which the player's glancing bump grows no stronger.
inline constexpr float kGlancingSpeedCap = 130.0f;
/// Within this angle (degrees, inclusive) of its aim point the player's car faces it.
inline constexpr float kFacingAngle = 60.0f;
inline constexpr float kTeamMateFactor = 5.0f;
inline constexpr float kSmartAimFactor = 3.0f;

/// The player's car: sent at `aimPoint` when the car faces it, else along the
/// contact, flattened, with the speed capped. Without an aim point (free
/// driving has no stadium) every bump is a glancing one.
Vector3 PlayerBumpImpulse(const BumpContact& contact, const Vector3* aimPoint);

/// An AI car: a team-mate aims at the player's aim point (a plain push when
/// there is none); an opponent pushes along the contact, a smart one first
/// drives the ball along `aiAimForward`.
BumpImpulses AIBumpImpulses(const BumpContact& contact, bool isPlayerAI, bool isSmartOpponent,
                            const Vector3* playerAimPoint, const Vector3* aiAimForward);

/// The ball's rigid body when the collision is with the ball (an object
/// carrying a Ball) in a plain-ball match, else nullptr: bumps ignore
/// everything else and are off for the magnet ball.
Rigidbody* BumpedBall(const Collision& collision);
