// The revive prompt: it freezes the match (time scale 0.001, sound off) and
// lets the player revive and play on, or decline and see the results. YES
// plays a rewarded advert and the revive comes when it has been watched (at
// once when no advert can be shown); the sound comes back with the revive.
#pragma once

#include "platform/core/Component.h"

class ReviveMenuManager final : public Component {
 public:
  static constexpr float kFrozenTimeScale = 0.001f;

  /// The built-in driver declines this many real seconds after the prompt
  /// opens; below 0 only the player answers.
  float declineAfter = -1.0f;

  void OnEnable() override;
  /// Watch an advert, then back to the match with full health, the car reset.
  void YesRevive();
  void NoRevive();

  const OperationTable& operations() const override;

 private:
  Sequence DeclineLater();
};
