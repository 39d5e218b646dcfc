// The scene's base value of the damage the player's car deals by ramming:
// the AI cars take it in a collision they lose, and the walking enemies
// take it, less their level's resistance, when the car runs into them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class PlayerDamage final : public Component {
 public:
  static inline Handle<PlayerDamage> instance;

  /// Health taken off per ram.
  float damage = 30.0f;

  void Awake() override { instance = this; }
};
