// How a walking enemy fights once the match is under way: it keeps turning
// to face the player's car and, while the car is within reach, starts its
// attack animation every few seconds (the animation's event then calls the
// enemy's Attack). A dead enemy stops.
#pragma once

#include "platform/core/Component.h"

class EnemyAttackCycle final : public Component {
 public:
  /// Metres: farther off, the enemy only watches.
  float attackRange = 25.0f;
  /// Seconds between two attacks.
  float attackInterval = 4.0f;
  /// Degrees per second.
  float turnSpeed = 150.0f;

  void Start() override;
  void Update() override;

 private:
  float sinceAttack = 0.0f;
};
