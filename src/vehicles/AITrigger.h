// A proximity volume around an AI car: while the player's car is inside it,
// the AI car wins collisions more easily (its `preferAI`).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class TavikSmartAICar;

class AITrigger final : public Component {
 public:
  Handle<TavikSmartAICar> aiCar;

  /// Clears the car's `preferAI` (0.25 s after the player has left).
  void ResetPreferAI();

  const OperationTable& operations() const override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};
