/*
 * Turns an arena number into a scene load, a purchase popup or the out-of-coins popup.
 * SelectEnviornMent records the choice in the profile's CurrentEnvironment, and UnlockEnviornment
 * reads it back to know what to buy. After paying, it goes through SelectEnviornMent again, which
 * now finds the arena unlocked and loads it.
 */
#include "menus/EnviornmentSelectionMenu.h"

#include <string>

#include "menus/MainMenuManager.h"
#include "menus/MenuLoading.h"
#include "menus/OutOfCashMenu.h"
#include "menus/QuarnAnalyticsScript.h"
#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "state/PlayerDataController.h"

namespace {
// Arena numbers start at 1 and list positions at 0: id 3 reads entry 2, while id 0 gives -1 and so
// null. The result points into the list and is good only while the list is not resized.
PlayerEnvironment* Environment(PlayerDataSerializeable& profile, int id) {
  const int index = id - 1;
  if (index < 0 || index >= static_cast<int>(profile.envioronmentList.size())) return nullptr;
  return &profile.envioronmentList[index];
}

void SendEnvironmentEvent(const char* name, int id) {
  if (QuarnAnalyticsScript::instance)
    QuarnAnalyticsScript::instance->AddQuarnEvent(name, {{"Enviroment", std::to_string(id)}});
}
}  // namespace

const OperationTable& EnviornmentSelectionMenu::operations() const {
  static const OperationTable table = OperationTable::Of<EnviornmentSelectionMenu>({
      {"SelectEnviornMent", &EnviornmentSelectionMenu::SelectEnviornMent},
      {"UnlockEnviornment", &EnviornmentSelectionMenu::UnlockEnviornment},
  });
  return table;
}

void EnviornmentSelectionMenu::SelectEnviornMent(int id) {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  MainMenuManager* menu = menuManger.get();
  if (!controller) return;
  PlayerDataSerializeable& profile = controller->playerData;
  profile.CurrentEnvironment = id;
  PlayerEnvironment* env = Environment(profile, id);
  // An unknown arena is only logged; with no lock to check, loading goes ahead.
  if (!env) Debug::LogError("There is no arena " + std::to_string(id) + " in the profile");
  if (env && env->ID == id && env->isLocked) {
    // Gold equal to the price is enough: 500 against 500 opens the purchase popup.
    if (profile.PlayerGold < env->UnlockPrice) {
      // Both flags are static and keep their last value, so an arena purchase has to clear them.
      OutOfCashMenu::isCarBuy = false;
      OutOfCashMenu::isCarUpgrade = false;
      if (menu) menu->showSubMenu(SubMenuNames::OUT_OF_CASH);
    } else if (menu) {
      menu->showSubMenu(SubMenuNames::ENV_UNLOCK_POPUP);
    }
    return;
  }
  MenuLoading::Start(MConstants::SceneForEnvironment(id));
  if (menu) menu->showSubMenu(SubMenuNames::LOADING);
  SendEnvironmentEvent("SelectEnviroment", id);
}

void EnviornmentSelectionMenu::UnlockEnviornment() {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  MainMenuManager* menu = menuManger.get();
  if (menu) menu->CloseSubMenu(SubMenuNames::ENV_UNLOCK_POPUP);
  if (!controller) return;
  PlayerDataSerializeable& profile = controller->playerData;
  PlayerEnvironment* env = Environment(profile, profile.CurrentEnvironment);
  // Bought once: a second confirm, or gold spent meanwhile, buys nothing.
  if (!env || !env->isLocked || profile.PlayerGold < env->UnlockPrice) return;
  profile.PlayerGold = Mathf::SubtractSaturated(profile.PlayerGold, env->UnlockPrice);
  env->isLocked = false;
  controller->Save();
  if (menu) menu->RefreshData();
  SelectEnviornMent(profile.CurrentEnvironment);
  SendEnvironmentEvent("UnlockEnviroment", profile.CurrentEnvironment);
}
