// The body of the car purchase popup and of the car upgrade popup: the price
// of the selected car, in gold to buy it or in cash to upgrade it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class CarUnlockPopupMenu final : public Component {
 public:
  Handle<Text> requiredCoins;
  /// Set on the upgrade popup's instance.
  bool isUpgrade = false;

  void OnEnable() override;
};
