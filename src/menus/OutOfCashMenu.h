// The out-of-coins popup: how many coins the player has and how many more the
// item needs. A car or environment purchase is counted in gold, a car upgrade
// in cash; the opener says which.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

class OutOfCashMenu final : public Component {
 public:
  /// The gold concerns the selected car (true) or the selected environment.
  static inline bool isCarBuy = false;
  /// The shortfall is the selected car's upgrade, in cash; set by the upgrade
  /// opener, cleared by the purchase openers.
  static inline bool isCarUpgrade = false;
  static inline const bool resetWithTheRuntime_ = Runtime::AddProcessReset([] { isCarBuy = isCarUpgrade = false; });

  Handle<Text> totalCoins, requiredCoins;

  void OnEnable() override;
};
