/*
 * Switches the menu scene's panels by turning game objects on and off, with the enum values as
 * list indexes. showMenu pushes onto menusStack and handleBackMenu pops from it, while popups stay
 * out of the history and are tracked by currentSubMenu and isSubMenuVisible. OnEnable rebuilds
 * this state on entry, then acts on the static one-shot flags set before the scene was entered.
 * The garage entry points go through SelectedCar, which checks the stored selection before a car's
 * lock, price or upgrade state is read.
 */
#include "menus/MainMenuManager.h"

#include <string>

#include "menus/GoogleAllAds.h"
#include "menus/OutOfCashMenu.h"
#include "menus/QuarnAnalyticsScript.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/vehicle/CarSettings.h"
#include "state/PlayerDataController.h"

namespace {
// Looked up afresh on each call, so callers must handle null and should not keep the pointer
// beyond the controller's life.
PlayerDataSerializeable* Profile() {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  return controller ? &controller->playerData : nullptr;
}

// An index outside the list gives null, just as an empty handle does, so callers need one check
// for both.
GameObject* Entry(const std::vector<Handle<GameObject>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[index].get();
}
}  // namespace

const OperationTable& MainMenuManager::operations() const {
  // CloseSubMenu is overloaded, so the cast is needed to pick the version without a parameter.
  static const OperationTable table = OperationTable::Of<MainMenuManager>({
      {"showMenu", &MainMenuManager::showMenu},
      {"showSubMenu", &MainMenuManager::showSubMenu},
      {"CloseSubMenu", static_cast<void (MainMenuManager::*)()>(&MainMenuManager::CloseSubMenu)},
      {"handleBackMenu", &MainMenuManager::handleBackMenu},
      {"RefreshData", &MainMenuManager::RefreshData},
      {"ToggleSound", &MainMenuManager::ToggleSound},
      {"ChangeController", &MainMenuManager::ChangeController},
      {"StartMenuDrive", &MainMenuManager::StartMenuDrive},
      {"openGameModesMenu", &MainMenuManager::openGameModesMenu},
      {"BackToStartMenu", &MainMenuManager::BackToStartMenu},
      {"openSettings", &MainMenuManager::openSettings},
      {"openCarUnlockPopup", &MainMenuManager::openCarUnlockPopup},
      {"openCarUpGradePopup", &MainMenuManager::openCarUpGradePopup},
      {"RateUs", &MainMenuManager::RateUs},
      {"AdGold", &MainMenuManager::AdGold},
      {"PromoteGame", &MainMenuManager::PromoteGame},
      {"refreshPromoData", &MainMenuManager::refreshPromoData},
  });
  return table;
}

void MainMenuManager::Awake() { Instance = this; }

void MainMenuManager::OnEnable() {
  RefreshData();
  // Cleared before showMenu pushes the main menu, so the history starts with one entry and the
  // back key quits from there.
  menusStack.clear();
  showMenu(MenuNames::MAIN_MENU);
  PlayerDataSerializeable* profile = Profile();
  // Without a profile the sound is on.
  AudioListener::SetVolume(!profile || profile->isSoundOn ? 1.0f : 0.0f);
  if (profile) ChangeController(profile->SelectedControl);
  // The garage goes on top of the main menu, so the back key leads from it to the main menu
  // instead of quitting. The flag is static and outlives the scene, so it is reset here or later
  // entries would open the garage too.
  if (isGoToGrage) {
    isGoToGrage = false;
    showMenu(MenuNames::VEHICLE_MENU);
  }
  // showMenu leaves popups alone, so the reward appears over whichever menu was opened above.
  if (isRankUp) {
    isRankUp = false;
    showSubMenu(SubMenuNames::LEVEL_UP);
  }
}

void MainMenuManager::Update() {
  if (Input::GetBackKeyDown()) handleBackMenu();
}

GameObject* MainMenuManager::MenuObject(MenuNames menu) const { return Entry(menusList, static_cast<int>(menu)); }

GameObject* MainMenuManager::SubMenuObject(SubMenuNames menu) const {
  return Entry(subMenusList, static_cast<int>(menu));
}

void MainMenuManager::ShowBackButtonFor(MenuNames menu) {
  if (GameObject* back = backButton.get()) back->SetActive(menu != MenuNames::MAIN_MENU);
}

void MainMenuManager::showMenu(MenuNames menuName) {
  // Checked before any state changes, so a missing menu leaves the current one on screen and the
  // history as it was.
  if (!MenuObject(menuName)) {
    Debug::LogError("MainMenuManager: there is no menu " + std::to_string(static_cast<int>(menuName)));
    return;
  }
  previousMenuName = currentMenuName;
  // Hidden before the new one is shown: if both are the same menu, it must end up visible.
  if (GameObject* old = MenuObject(currentMenuName)) old->SetActive(false);
  MenuObject(menuName)->SetActive(true);
  menusStack.push_back(menuName);
  currentMenuName = menuName;
  ShowBackButtonFor(menuName);
}

void MainMenuManager::showSubMenu(SubMenuNames menuName) {
  if (!SubMenuObject(menuName)) {
    Debug::LogError("MainMenuManager: there is no popup " + std::to_string(static_cast<int>(menuName)));
    return;
  }
  // Hiding the whole list, not just currentSubMenu, keeps at most one popup up even if another
  // object was left active.
  for (const Handle<GameObject>& popup : subMenusList)
    if (popup) popup->SetActive(false);
  currentSubMenu = menuName;
  isSubMenuVisible = true;
  SubMenuObject(menuName)->SetActive(true);
}

void MainMenuManager::CloseSubMenu() {
  // currentSubMenu keeps its old value, so it means something only while this flag is true.
  isSubMenuVisible = false;
  if (GameObject* popup = SubMenuObject(currentSubMenu)) popup->SetActive(false);
}

void MainMenuManager::CloseSubMenu(SubMenuNames menuName) {
  if (isSubMenuVisible && currentSubMenu == menuName) CloseSubMenu();
}

void MainMenuManager::handleBackMenu() {
  // An open popup takes the key press: the first press closes it and the next one moves between
  // menus.
  if (isSubMenuVisible) {
    // The loading screen stays up: the match is on its way.
    if (currentSubMenu != SubMenuNames::LOADING) CloseSubMenu();
    return;
  }
  // One entry left means there is no menu to return to.
  if (menusStack.size() < 2) {
    Application::Quit();
    return;
  }
  // With main, garage and mode menus on the stack, the mode menu is popped and hidden and the
  // garage is shown. showMenu is not used here because it would push the garage a second time.
  const MenuNames top = menusStack.back();
  menusStack.pop_back();
  const MenuNames prev = menusStack.back();
  currentMenuName = previousMenuName = prev;
  if (GameObject* t = MenuObject(top)) t->SetActive(false);
  if (GameObject* p = MenuObject(prev)) p->SetActive(true);
  ShowBackButtonFor(prev);
}

void MainMenuManager::RefreshData() {
  PlayerDataSerializeable* profile = Profile();
  if (!profile) return;
  if (Text* t = PlayerGoldText.get()) t->text = std::to_string(profile->PlayerGold);
  if (Text* t = PlayerCashText.get()) t->text = std::to_string(profile->PlayerCash);
  if (Text* t = PlayerRankText.get()) t->text = std::to_string(profile->Rank);
  // The icon is hidden here but not shown again when the flag is false.
  if (profile->isPromoClicked)
    if (GameObject* icon = promoIcon.get()) icon->SetActive(false);
}

void MainMenuManager::ToggleSound(bool isOn) { AudioListener::SetVolume(isOn ? 1.0f : 0.0f); }

void MainMenuManager::ChangeController(int index) {
  // Each case writes both switches, so nothing of the earlier choice remains. An unknown index
  // changes neither.
  switch (index) {
    case 0:
      CarSettings::useAccelerometerForSteering = false;
      CarSettings::useSteeringWheelForSteering = false;
      break;
    case 1:
      CarSettings::useAccelerometerForSteering = true;
      CarSettings::useSteeringWheelForSteering = false;
      break;
    case 2:
      CarSettings::useAccelerometerForSteering = false;
      CarSettings::useSteeringWheelForSteering = true;
      break;
    default: break;
  }
}

// CurrentSelectedVehicle counts from 1: a stored 3 reads CarsList[2]. The returned pointer goes
// into the vector, so it must not be held across a change in the list's size.
PlayerCar* MainMenuManager::SelectedCar() {
  PlayerDataSerializeable* profile = Profile();
  if (!profile || profile->CarsList.empty()) return nullptr;
  const int count = static_cast<int>(profile->CarsList.size());
  if (profile->CurrentSelectedVehicle < 1 || profile->CurrentSelectedVehicle > count) {
    Debug::LogError("The selected car " + std::to_string(profile->CurrentSelectedVehicle) +
                    " is not in the garage; car 1 is selected");
    // Corrected in the profile in memory; no save is made here.
    profile->CurrentSelectedVehicle = 1;
  }
  return &profile->CarsList[profile->CurrentSelectedVehicle - 1];
}

void MainMenuManager::StartMenuDrive() {
  showMenu(MenuNames::VEHICLE_MENU);
  if (GoogleAllAds::Instance) GoogleAllAds::Instance->InterstitialAdPlz();
}

void MainMenuManager::openGameModesMenu() {
  PlayerCar* car = SelectedCar();
  if (!car) return;
  // A locked car cannot go on to the mode choice; the player is led to its purchase instead.
  if (car->isLocked) openCarUnlockPopup();
  else showMenu(MenuNames::MODE_SELCT_MENU);
}

void MainMenuManager::openCarUnlockPopup() {
  PlayerCar* car = SelectedCar();
  if (!car) return;
  if (!car->isLocked) return;  // nothing to buy
  // Profile() cannot be null here, since SelectedCar has just found a car in it. Gold equal to the
  // price is enough.
  if (Profile()->PlayerGold >= car->UnlockPrice) {
    showSubMenu(SubMenuNames::CAR_UNLOCK_POPUP);
  } else {
    // Both flags are set before the popup is activated, so they are in place when it appears.
    OutOfCashMenu::isCarBuy = true;
    OutOfCashMenu::isCarUpgrade = false;
    showSubMenu(SubMenuNames::OUT_OF_CASH);
  }
}

void MainMenuManager::openCarUpGradePopup() {
  PlayerCar* car = SelectedCar();
  if (!car || car->isLocked || car->isFullyUpgraded) return;
  // Cash equal to the price still opens the upgrade popup: 500 against a price of 500 is enough.
  if (Profile()->PlayerCash < car->UpgradePrice) {
    // The missing coins are cash here, not the gold of a purchase.
    OutOfCashMenu::isCarUpgrade = true;
    showSubMenu(SubMenuNames::OUT_OF_CASH);
  } else {
    showSubMenu(SubMenuNames::CAR_UPGRADE_POPUP);
  }
}

void MainMenuManager::BackToStartMenu() { showMenu(MenuNames::MAIN_MENU); }

void MainMenuManager::openSettings() { showSubMenu(SubMenuNames::SETTING_MENU); }

void MainMenuManager::AdGold() {
  showSubMenu(SubMenuNames::FREE_GOLD_POPUP);
  if (QuarnAnalyticsScript::instance) QuarnAnalyticsScript::instance->AddQuarnEvent("FreeGold", {{"position", "MainMenu"}});
}

void MainMenuManager::RateUs() { Application::OpenURL(kMakerStorePage); }

void MainMenuManager::PromoteGame() {
  // The slot's button sends "PromoClicked" itself.
  if (PromoClickController* slot = promoSlot.get()) slot->PromoteGame();
}

void MainMenuManager::refreshPromoData() {
  if (PromoClickController* slot = promoSlot.get()) slot->refreshPromoData();
}
