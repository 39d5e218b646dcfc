/*
 * Adds up frame time and sets the local rotation from its sine, replacing any X or Y turn.
 */
#include "presentation/Rotator.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void Rotator::Update() {
  _Time += Time::deltaTime();
  const float angle = _Period > 0.0f ? std::sin(_Time / _Period) * _Angle : 0.0f;
  transform().SetLocalEulerAngles({0, 0, angle});
}
