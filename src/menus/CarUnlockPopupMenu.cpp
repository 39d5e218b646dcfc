/*
 * Writes the selected car's price each time the popup is enabled; isUpgrade chooses which of its
 * two prices.
 */
#include "menus/CarUnlockPopupMenu.h"

#include <string>

#include "menus/MainMenuManager.h"

void CarUnlockPopupMenu::OnEnable() {
  const PlayerCar* car = MainMenuManager::SelectedCar();
  if (!car) return;
  if (Text* t = requiredCoins.get()) t->text = std::to_string(isUpgrade ? car->UpgradePrice : car->UnlockPrice);
}
