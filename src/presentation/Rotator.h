// Swings its object about the local Z axis: the angle is
// sin(time / _Period) x _Angle degrees, so one swing takes 2 pi x _Period
// seconds. A period of 0 or less means no swing: the object rests upright
// rather than taking the NaN angles a division by zero would give.
#pragma once

#include "platform/core/Component.h"

class Rotator final : public Component {
 public:
  float _Angle = 0.0f;  // degrees either way
  float _Period = 0.0f;

  void Update() override;

 private:
  float _Time = 0.0f;
};
