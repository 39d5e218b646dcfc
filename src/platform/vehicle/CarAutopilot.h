// A built-in driver for headless runs and demos: it drives every car whose
// `canControl` is set around a circle, steering towards a point that runs
// ahead of the car along the circle, and backs out when it gets stuck. It
// writes the car's inputs after the control set has, so it has the last word.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

class CarController;

class CarAutopilot final : public Component {
 public:
  static constexpr int executionOrder = 10;

  Vector3 center;
  float radius = 30.0f;
  /// How far ahead along the circle the target point runs, metres.
  float lead = 14.0f;
  /// Gas while the car points at the target.
  float cruiseGas = 0.8f;

  /// A match driver (soccer, missions) steers the car to `target` instead of
  /// round the circle while `hasTarget` is set; it updates both every frame.
  bool hasTarget = false;
  Vector3 target;
  /// The pace to hold towards `target`, as a speed figure; it eases off when
  /// the car points away from the target.
  float targetSpeed = 60.0f;

  void Update() override;

 private:
  void Drive(CarController& car, float dt);

  float stuckSeconds_ = 0.0f;
  float reverseSeconds_ = 0.0f;
};
