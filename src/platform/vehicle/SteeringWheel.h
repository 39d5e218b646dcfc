// The on-screen steering wheel: whoever drags it sets `angle`; released, it
// turns back to the centre. Its input is the angle over `maxAngle`, -1..1.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"

class SteeringWheel final : public Component {
 public:
  float maxAngle = 270.0f;  // degrees either way
  /// Degrees per second back to the centre once released.
  float returnSpeed = 500.0f;

  bool held = false;
  float angle = 0.0f;  // degrees, positive to the right

  float input() const { return Mathf::Clamp(angle / maxAngle, -1.0f, 1.0f); }
};
