// The body of the arena purchase popup: the price of the chosen arena.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class EnvironmentPopupManager final : public Component {
 public:
  Handle<Text> requiredCoins;

  void OnEnable() override;
};
