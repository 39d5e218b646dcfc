// How the built-in driver plays a level mission, as a plan from what it
// sees: it drives the level's route (its first waypoint loop, the way the
// track runs) a little ahead of where the car is, so it passes the
// checkpoint gates and the lap lines in order, easing off into the bends;
// in a destroy mission it goes for an enemy car on the same stretch of road
// and rams it.
#pragma once

#include <vector>

#include "platform/core/Vector3.h"

struct MissionView {
  Vector3 car;
  Vector3 carForward;
  /// The route's corners, in driving order; fewer than two: no route.
  std::vector<Vector3> route;
  /// Where the enemy cars still in play are.
  std::vector<Vector3> enemies;
  /// Destroying the enemy cars wins the mission.
  bool hunting = false;
};

struct MissionPlan {
  Vector3 target;
  /// Speed figure to hold towards the target.
  float speed = 0.0f;
};

MissionPlan PlanMission(const MissionView& view);
