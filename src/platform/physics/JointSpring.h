// A spring with a damper, as used by a wheel's suspension.
#pragma once

struct JointSpring {
  float spring = 35000.0f;  // newtons per metre
  float damper = 4500.0f;   // newtons per metre per second
  /// Rest point along the suspension travel: 0 fully compressed, 1 fully extended.
  float targetPosition = 0.5f;
};
