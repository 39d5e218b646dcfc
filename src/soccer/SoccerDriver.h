// How the built-in driver plays soccer, as a plan from what it sees: get
// behind the ball on the line from the ball to the opponents' goal, then
// drive through the ball along that line. A car on the wrong side of the
// ball swings round it instead of knocking it back towards its own goal. With
// the magnet ball it carries a captured ball towards the goal and kicks it
// once it points at the goal from close enough.
#pragma once

#include "platform/core/Vector3.h"

struct SoccerView {
  Vector3 car;
  Vector3 carForward;
  Vector3 ball;
  /// The centre of the goal the player's side attacks.
  Vector3 goal;
  /// The player's car holds the magnet ball.
  bool holdsBall = false;
};

struct SoccerPlan {
  Vector3 target;
  /// Speed figure to hold towards the target.
  float speed = 0.0f;
  /// Press the kick button now.
  bool kick = false;
};

SoccerPlan PlanSoccer(const SoccerView& view);
