/*
 * Sets the session's game mode from the chosen button and moves on to a match or the next menu.
 * OnEnable covers the menu with the ad popup and has showAd take it down after kAdOverlaySeconds.
 * Free mode starts loading at once, while the other two go on to environment selection.
 */
#include "menus/ModeSelectionMenu.h"

#include "menus/GoogleAllAds.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuLoading.h"
#include "state/PlayerDataController.h"

const OperationTable& ModeSelectionMenu::operations() const {
  static const OperationTable table = OperationTable::Of<ModeSelectionMenu>({
      {"showAd", &ModeSelectionMenu::showAd},
      {"SelectMode", &ModeSelectionMenu::SelectMode},
      {"LoadLevel", &ModeSelectionMenu::LoadLevel},
  });
  return table;
}

void ModeSelectionMenu::OnEnable() {
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->showSubMenu(SubMenuNames::VIEWING_AD);
  Invoke("showAd", kAdOverlaySeconds);
}

// Closes just this popup by name, so a loading popup that has replaced it in the meantime stays
// up.
void ModeSelectionMenu::showAd() {
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->CloseSubMenu(SubMenuNames::VIEWING_AD);
}

void ModeSelectionMenu::SelectMode(int id) {
  LoadLevel(id);
  if (GoogleAllAds::Instance) GoogleAllAds::Instance->InterstitialAdPlz();
}

void ModeSelectionMenu::LoadLevel(int id) {
  MainMenuManager* menu = MainMenuManager::Instance.get();
  PlayerDataController* controller = PlayerDataController::Instance.get();
  switch (id) {
    case kFree:
      MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
      if (menu) menu->showSubMenu(SubMenuNames::LOADING);
      if (controller) controller->playerData.CurrentEnvironment = 1;
      MenuLoading::Start(MConstants::Env_1);
      break;
    case kLevel:
    case kSoccer:
      // Set before the next menu is shown, because the level selection code reads the mode to
      // choose its progress fields.
      MConstants::CurrentGameMode = id == kLevel ? MConstants::GAME_MODES::LEVEL : MConstants::GAME_MODES::SOCCER_MODE;
      // The id doubles as the environment number, so renumbering kLevel or kSoccer changes what is
      // stored here.
      if (controller) controller->playerData.CurrentEnvironment = id;
      if (menu) menu->showMenu(MenuNames::ENVIORNMENT_SELECTION);
      break;
    default: break;
  }
}
