// Circles a point: each frame the object moves round `center` at `distance`
// (horizontally) and `height` above it, `speed` degrees per second of game
// time, and looks at the centre. The garage's show camera. Disable it to stop.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

class OrbitCamera : public Component {
 public:
  Vector3 center;
  float distance = 8.0f;
  float height = 2.5f;
  float speed = 10.0f;  // degrees per second; negative circles the other way
  float angle = 0.0f;   // degrees round the centre; 0 is on the centre's back (−Z) side

  void LateUpdate() override;
};
