// The rank-up reward popup: shows the gold it pays and the rank reached.
// Collecting pays once, raises the rank, saves and closes the popup.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

struct PlayerDataSerializeable;

class LevelUpMenuManager final : public Component {
 public:
  int Reward = 50;
  Handle<Text> requiredCoins, rankText;

  void OnEnable() override;
  void giveReward();

  const OperationTable& operations() const override;

 private:
  PlayerDataSerializeable* playerData = nullptr;
};
