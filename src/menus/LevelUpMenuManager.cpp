/*
 * Shows the reward and the coming rank, then pays them into the profile once. OnEnable takes a
 * pointer to the profile, and giveReward uses that pointer as its permission to pay and clears it,
 * so a second call before the next OnEnable does nothing.
 */
#include "menus/LevelUpMenuManager.h"

#include <string>

#include "menus/MainMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "state/PlayerDataController.h"

const OperationTable& LevelUpMenuManager::operations() const {
  static const OperationTable table =
      OperationTable::Of<LevelUpMenuManager>({{"giveReward", &LevelUpMenuManager::giveReward}});
  return table;
}

void LevelUpMenuManager::OnEnable() {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  playerData = controller ? &controller->playerData : nullptr;
  if (Text* t = requiredCoins.get()) t->text = std::to_string(Reward);
  // The rank is raised only on collecting, so the text shows it one ahead: a stored 4 reads 5.
  if (Text* t = rankText.get(); t && playerData) t->text = std::to_string(Mathf::AddSaturated(playerData->Rank, 1));
}

void LevelUpMenuManager::giveReward() {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  // Once per showing: the popup closes as it pays.
  if (!controller || !playerData || playerData != &controller->playerData) return;
  playerData->PlayerGold = Mathf::AddSaturated(playerData->PlayerGold, Reward);
  playerData->Rank = Mathf::AddSaturated(playerData->Rank, 1);
  // Cleared before the popup is hidden, so that a repeated press finds nothing to pay.
  playerData = nullptr;
  controller->Save();
  gameObject().SetActive(false);
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) {
    // Comes after the payment, so the menu's displays pick up the new gold and rank.
    menu->RefreshData();
    menu->CloseSubMenu(SubMenuNames::LEVEL_UP);  // so that the next back key goes back a menu
  }
}
