/*
 * Shows and hides five panels directly through their handles and keeps no state of its own. The
 * start and garage panels are switched as a pair, and the other three open and close independently
 * over them.
 */
#include "menus/MenuScript.h"

namespace {
// An empty handle is skipped, so a screen may leave out some panels.
void SetActive(const Handle<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}
}  // namespace

const OperationTable& MenuScript::operations() const {
  static const OperationTable table = OperationTable::Of<MenuScript>({
      {"StartMenuDrive", &MenuScript::StartMenuDrive},
      {"BackToStartMenu", &MenuScript::BackToStartMenu},
      {"openSettings", &MenuScript::openSettings},
      {"closeSettings", &MenuScript::closeSettings},
      {"openCarUnlockPopup", &MenuScript::openCarUnlockPopup},
      {"closeCarUnlockPopup", &MenuScript::closeCarUnlockPopup},
      {"openGameModesMenu", &MenuScript::openGameModesMenu},
      {"closeGameModesMenu", &MenuScript::closeGameModesMenu},
  });
  return table;
}

// Puts the start and garage panels into a known state; the other three stay as the scene has them.
void MenuScript::Start() { BackToStartMenu(); }

void MenuScript::StartMenuDrive() {
  SetActive(StartMenu, false);
  SetActive(GarageMenu, true);
}

void MenuScript::BackToStartMenu() {
  SetActive(StartMenu, true);
  SetActive(GarageMenu, false);
}

// Opening a panel closes no other, so several can be up at once.
void MenuScript::openSettings() { SetActive(SettingsMenu, true); }
void MenuScript::closeSettings() { SetActive(SettingsMenu, false); }
void MenuScript::openCarUnlockPopup() { SetActive(CarUnlockMenu, true); }
void MenuScript::closeCarUnlockPopup() { SetActive(CarUnlockMenu, false); }
void MenuScript::openGameModesMenu() { SetActive(GameModesMenu, true); }
void MenuScript::closeGameModesMenu() { SetActive(GameModesMenu, false); }
