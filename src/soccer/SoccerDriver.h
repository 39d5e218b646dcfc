// How the built-in driver plays soccer, as a plan from what it sees: get
// behind the ball on the line from the ball to the opponents' goal, then
// drive through the ball along that line. A car on the wrong side of the
// ball swings round it instead of knocking it back towards its own goal. With
// the magnet ball it carries a captured ball towards the goal and kicks it
// once it points at the goal from close enough. The AI cars of both sides
// play by a plan of the same kind, with a defender's and a tackler's
// choices added.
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

/// What an AI car of either side sees of the pitch.
struct RivalView {
  Vector3 car;
  Vector3 carForward;
  Vector3 ball;
  /// The goal this car attacks, and the one it defends.
  Vector3 attackGoal;
  Vector3 ownGoal;
  /// The car of the other side nearest to the ball, and its velocity (metres per second).
  Vector3 nearestOther;
  Vector3 nearestOtherVelocity;
  /// A magnet other than this car's holds the ball.
  bool ballHeldByOther = false;
  /// The magnet ball: touched from any side it is held, so the car need not get right behind it.
  bool magnetBall = false;
  /// This car keeps goal against a carrier: of its side's cars playing the
  /// ball it is the one nearest its own goal, and another goes for the ball.
  bool keeper = false;
  /// This car's own run-up behind the ball, metres: each car plays a little differently.
  float runUp = 7.0f;
  /// Half the pitch inside its walls, round the world's origin: no point to drive to lies beyond them.
  float pitchHalfWidth = 1e6f;
  float pitchHalfLength = 1e6f;
};

/// Where an AI car drives to play the ball: against a carrier of the magnet
/// ball the keeper stands on the carrier's line halfway to its goal and the
/// others meet the carrier a little ahead, where it is heading, to take the
/// ball off it; when a car of the other side is nearer the ball and
/// on its way to it anywhere short of this car's attacking third, it drops
/// back between the ball and its goal; otherwise it comes at the ball from
/// the side away from the goal it attacks.
struct RivalPlan {
  Vector3 target;
  /// The keeper is at its place: it stops there and waits for the carrier.
  bool hold = false;
};

RivalPlan PlanRival(const RivalView& view);
