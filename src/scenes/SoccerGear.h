// The soccer parts every car carries, the player's and the AI's alike: a
// magnet zone in front of the bumper for the magnet ball, and the bump
// component for the plain ball.
#pragma once

#include "platform/core/Vector3.h"

class GameObject;
class CarController;
class TavikSmartAICar;

/// How hard a car's bump pushes the plain ball, per unit of speed figure.
inline constexpr float kCarBumperForce = 3.0f;

/// Both give the car, whose body box has this size and centre height, its
/// magnet zone: the pull point sits just inside the front face of the body,
/// so the ball (kept out by the body) never reaches it and the pull always
/// has a direction.
void AddPlayerBallGear(GameObject& car, CarController& controller, Vector3 bodySize, float bodyY);
void AddAIBallGear(GameObject& car, TavikSmartAICar& driver, Vector3 bodySize, float bodyY, bool isSmartOpponent);
