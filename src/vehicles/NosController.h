// The nitrous flame of the player's car: shown instead of the normal exhaust
// while the car's effective boost is above 1.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class CarController;

class NosController final : public Component {
 public:
  Handle<CarController> carController;
  Handle<GameObject> nosParticles;
  Handle<GameObject> defaultParticles;

  void FixedUpdate() override;
};
