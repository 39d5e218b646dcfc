// Grip of a tyre as a function of slip: it rises from zero to `extremumValue`
// at `extremumSlip`, falls to `asymptoteValue` at `asymptoteSlip` and stays
// there. Values are multiples of the wheel's load, scaled by `stiffness`.
#pragma once

struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;

  /// Friction coefficient (times stiffness) at a slip of either sign.
  float Evaluate(float slip) const;
};
