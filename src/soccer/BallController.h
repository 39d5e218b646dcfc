// The player's car's bump on the plain ball: the faster the car, the harder
// the push. When the car faces its side's aim point the ball is sent there;
// otherwise it flies off along the contact, with the speed's share capped so
// a glancing blow at top speed does not launch it across the arena.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class CarController;

class BallController final : public Component {
 public:
  /// Speed above which a glancing bump grows no stronger.
  static constexpr float kGlancingSpeedCap = 130.0f;
  /// Within this angle (degrees) of the aim point the car is facing it.
  static constexpr float kFacingAngle = 60.0f;

  Handle<CarController> zelk;
  float bumperForce = 0.0f;

  void OnCollisionEnter(const Collision& collision) override;
};
