// The reward popup (free gold after a watched video): shows the gold it
// pays; collecting pays once, saves and closes the popup.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

struct PlayerDataSerializeable;

class CongratsPopup final : public Component {
 public:
  int Reward = 50;
  Handle<Text> requiredCoins;

  void OnEnable() override;
  void giveReward();

  const OperationTable& operations() const override;

 private:
  PlayerDataSerializeable* playerData = nullptr;
};
