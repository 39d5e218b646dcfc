// The player's car's bump on the plain ball: the faster the car, the harder
// the push, aimed at the player's side's aim point when the car faces it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class CarController;

class BallController final : public Component {
 public:
  Handle<CarController> zelk;
  float bumperForce = 0.0f;

  void OnCollisionEnter(const Collision& collision) override;
};
