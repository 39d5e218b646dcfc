/*
 * Picks a balance and a price from two static flags, then writes the shortfall and the balance to
 * the texts. isCarUpgrade is tested first, so it wins when both flags are set.
 */
#include "menus/OutOfCashMenu.h"

#include <string>

#include "menus/MainMenuManager.h"
#include "state/PlayerDataController.h"

void OutOfCashMenu::OnEnable() {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  if (!controller) return;
  PlayerDataSerializeable& playerData = controller->playerData;
  int have = playerData.PlayerGold;
  int price = 0;
  if (isCarUpgrade) {
    have = playerData.PlayerCash;
    if (const PlayerCar* car = MainMenuManager::SelectedCar()) price = car->UpgradePrice;
  } else if (isCarBuy) {
    if (const PlayerCar* car = MainMenuManager::SelectedCar()) price = car->UnlockPrice;
  } else {
    // CurrentEnvironment counts from 1, so environment 3 reads entry 2.
    const int index = playerData.CurrentEnvironment - 1;
    if (index >= 0 && index < static_cast<int>(playerData.envioronmentList.size()))
      price = playerData.envioronmentList[index].UnlockPrice;
  }
  // With a price of 500 and 320 held, this shows 180.
  if (Text* t = requiredCoins.get()) t->text = std::to_string(price - have);
  if (Text* t = totalCoins.get()) t->text = std::to_string(have);
}
