// The built-in driver's plan for a level mission: it drives the level's
// route (its first waypoint loop, the way the track runs), so it passes the
// checkpoint gates and the lap lines in order; in a destroy mission it goes
// for an enemy car on the same stretch of road and rams it; outside lap races
// it holds the HUD's fire button while an enemy car is ahead within reach, so
// the missile gauge decides when a missile leaves. It hands the car's target point and
// pace to the platform autopilot and works the HUD through the operations
// its buttons call, so it does nothing a player could not.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

class CarAutopilot;
class Transform;
class TavikSmartAICar;

class MissionDriver final : public Component {
 public:
  /// Before the autopilot drives with the plan.
  static constexpr int executionOrder = 5;

  struct Plan {
    Vector3 target;
    /// Speed figure to hold.
    float speed = 0.0f;
    bool fire = false;
  };

  /// How far ahead along the route the car aims, metres.
  float lookAhead = 16.0f;
  /// Pace on a straight and into a bend.
  float cruiseSpeed = 95.0f;
  float bendSpeed = 45.0f;
  /// An enemy car this close on the road ahead is chased and rammed.
  float chaseDistance = 35.0f;
  /// Missiles go at enemies this close and this near the car's heading (degrees).
  float fireDistance = 110.0f;
  float fireAngle = 25.0f;

  Handle<CarAutopilot> autopilot;

  /// The plan for the car at `car` on `route` among `enemies`.
  Plan Decide(const Transform& car, const std::vector<Vector3>& route,
              const std::vector<const TavikSmartAICar*>& enemies, bool hunting) const;

  void Update() override;

 private:
  bool fireHeld_ = false;
};
