// A car's brake lights: shown while the car's brake input is above zero,
// hidden when it is back at zero, checked once per physics step.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/vehicle/CarController.h"

class LightsController final : public Component {
 public:
  std::vector<Handle<GameObject>> Lights;

  void Start() override;
  void FixedUpdate() override;

 private:
  void Show(bool on);

  Handle<CarController> carController;  // found in the object's parents
  bool isLightOn = false;
};
