// The revive prompt: it freezes the match (time scale 0.001, sound off) and
// lets the player revive and play on, or decline and see the results.
#pragma once

#include "platform/core/Component.h"

class ReviveMenuManager final : public Component {
 public:
  static constexpr float kFrozenTimeScale = 0.001f;

  void OnEnable() override;
  /// Back to the match with full health, the car reset.
  void YesRevive();
  void NoRevive();

  const OperationTable& operations() const override;
};
