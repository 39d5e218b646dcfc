// An AI car's bump on the plain ball. A team-mate sends the ball towards the
// point the player's side attacks; an opponent knocks it away along the
// contact, and a smart opponent first drives it along the stadium's AI aim.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class TavikSmartAICar;

class AIBallController final : public Component {
 public:
  Handle<TavikSmartAICar> zelk;
  float bumperForce = 0.0f;
  /// The car is the player's AI team-mate.
  bool isPlayerAI = false;
  /// An opponent that also aims its bumps.
  bool isSmartOpponent = false;

  void OnCollisionEnter(const Collision& collision) override;
};
