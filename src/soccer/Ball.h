// The match ball. Besides being a plain rigid body it knows one rule of its
// own: inside the "BallTrigger" volumes along the arena walls it is pushed
// down every game step, so a ball rolling up a wall drops back onto the pitch
// instead of climbing out or resting on the wall's edge.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Rigidbody;

class Ball final : public Component {
 public:
  /// Downward impulse given each game step inside a "BallTrigger" volume.
  static constexpr float kTriggerPush = 110.0f;

  Handle<Rigidbody> rb;

  void OnTriggerStay(Collider& other) override;
};
