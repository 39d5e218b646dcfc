// A built-in driver for headless runs and demos: it drives every car whose
// `canControl` is set around a circle, steering towards a point that runs
// ahead of the car along the circle, no faster than the circle's bend allows,
// or towards a target point and pace that a match driver gives it each frame,
// and backs out when it gets stuck. It stands in for the player's fingers:
// it runs after the on-screen control set and writes the inputs that the set
// writes, by the same rules (nothing while the set is switched off, the
// handbrake held once the match is over).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

class CarController;
class CarControls;

class CarAutopilot final : public Component {
 public:
  static constexpr int executionOrder = 10;

  Vector3 center;
  float radius = 30.0f;
  /// How far ahead along the circle the target point runs, metres.
  float lead = 14.0f;
  /// The sideways acceleration it allows itself on the circle, in g: the
  /// cars grip more, so it keeps a margin for bumps, ramps and its own slips.
  float cornerGrip = 0.55f;
  /// The control set it stands in for, if the scene has one.
  Handle<CarControls> controls;

  /// A match driver (soccer, missions) steers the car to `target` instead of
  /// round the circle while `hasTarget` is set; it updates both every frame.
  bool hasTarget = false;
  Vector3 target;
  /// The pace to hold towards `target`, as a speed figure; it eases off when
  /// the car points away from the target.
  float targetSpeed = 60.0f;

  void Update() override;

 private:
  void Drive(CarController& car, float dt, bool gameOver);

  float stuckSeconds_ = 0.0f;
  float reverseSeconds_ = 0.0f;
};
