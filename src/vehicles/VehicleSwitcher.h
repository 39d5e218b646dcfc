// A trigger beside a parked car: the player's car driving into it hands
// control to the parked car. Each switcher works once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class CarController;

class VehicleSwitcher final : public Component {
 public:
  /// The parked car the player takes over.
  Handle<CarController> currentCarController;

  void OnTriggerEnter(Collider& other) override;
};
