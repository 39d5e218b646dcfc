// Shakes the player's pad when their car hits something hard: the harder the
// hit, the stronger the shake. Goals and the car's destruction shake the pad
// from the match code itself.
#pragma once

#include "platform/core/Component.h"

struct Collision;

class PadRumble final : public Component {
 public:
  /// Metres per second of closing speed below which a knock is no hard hit.
  static constexpr float kHardHitSpeed = 8.0f;
  /// The closing speed that shakes the pad at full strength.
  static constexpr float kFullShakeSpeed = 25.0f;
  static constexpr float kShakeSeconds = 0.25f;

  void OnCollisionEnter(const Collision& collision) override;
};
