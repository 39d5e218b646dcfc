/*
 * Turns slip into grip through three pieces that meet at equal values, so grip never jumps; a
 * zero-width piece is skipped, which avoids dividing by zero.
 */
#include "platform/physics/WheelFrictionCurve.h"

#include <cmath>

float WheelFrictionCurve::Evaluate(float slip) const {
  const float s = std::fabs(slip);
  float value;
  if (s < extremumSlip) {
    // Rises from zero and flattens out at the extremum.
    const float t = s / extremumSlip;
    value = extremumValue * t * (2.0f - t);
  } else if (s < asymptoteSlip) {
    const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    // With the struct's defaults, slip 0.6 gives t = 0.5 and grip 0.75.
    value = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
  } else {
    value = asymptoteValue;
  }
  return value * stiffness;
}
