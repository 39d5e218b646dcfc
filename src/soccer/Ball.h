// The match ball. Besides being a plain rigid body it knows two rules of its
// own: inside the "BallTrigger" volumes along the arena walls it is pushed
// down every game step, so a ball rolling up a wall drops back onto the pitch
// instead of climbing out or resting on the wall's edge; and a ball left
// lying in open play (no goal being replayed, no magnet holding it) hops
// back into the game towards the middle of the pitch, as a referee would
// drop it, so that it never stays still for long.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Rigidbody;

class Ball final : public Component {
 public:
  /// Downward impulse given each game step inside a "BallTrigger" volume.
  static constexpr float kTriggerPush = 110.0f;
  /// Seconds a ball may lie still in open play before it hops back into the game.
  static constexpr float kStallSeconds = 6.0f;

  Handle<Rigidbody> rb;

  void FixedUpdate() override;
  void OnTriggerStay(Collider& other) override;

 private:
  float stillFor_ = 0.0f;
};
