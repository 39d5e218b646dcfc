/*
 * Pays a fixed reward into the profile. OnEnable arms the popup by keeping a pointer to the
 * profile, and giveReward disarms it by clearing that pointer, so another payment needs another
 * showing.
 */
#include "menus/CongratsPopup.h"

#include <string>

#include "menus/MainMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "state/PlayerDataController.h"

const OperationTable& CongratsPopup::operations() const {
  static const OperationTable table = OperationTable::Of<CongratsPopup>({{"giveReward", &CongratsPopup::giveReward}});
  return table;
}

void CongratsPopup::OnEnable() {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  playerData = controller ? &controller->playerData : nullptr;
  if (Text* t = requiredCoins.get()) t->text = std::to_string(Reward);
}

void CongratsPopup::giveReward() {
  // A pointer kept from an earlier controller does not match the current one and pays nothing.
  PlayerDataController* controller = PlayerDataController::Instance.get();
  // Once per showing: the popup closes as it pays.
  if (!controller || !playerData || playerData != &controller->playerData) return;
  // Saturated, so a balance near the integer limit stops there instead of wrapping; with the
  // default reward 120 becomes 170.
  playerData->PlayerGold = Mathf::AddSaturated(playerData->PlayerGold, Reward);
  playerData = nullptr;
  controller->Save();
  gameObject().SetActive(false);
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) {
    menu->RefreshData();
    menu->CloseSubMenu(SubMenuNames::CONGRATS_POPUP);  // so that the next back key goes back a menu
  }
}
