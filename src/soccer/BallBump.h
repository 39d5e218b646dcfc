// The impulse a car's bump gives the ball: shared by the player's car and the
// AI cars so both push the ball by one rule.
#pragma once

#include "platform/core/Vector3.h"

struct Collision;
class GameObject;
class Rigidbody;

/// The ball's rigid body when the collision is with the ball (an object
/// carrying a Ball), else nullptr. Bumps ignore everything else, and every
/// bump is off while the ball is the magnet variant.
Rigidbody* BumpedBall(const Collision& collision);

/// The reversed normal of the first contact: from the car towards the ball.
Vector3 AwayFromCar(const Collision& collision);
