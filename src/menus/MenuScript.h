// A plain panel switcher for a simple start screen: the start and garage
// panels in turn, and the settings, car unlock and game-mode panels opened
// and closed, with no history, popups or coin display.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class MenuScript final : public Component {
 public:
  Handle<GameObject> StartMenu, GarageMenu, SettingsMenu, CarUnlockMenu, GameModesMenu;

  void Start() override;
  void StartMenuDrive();
  void BackToStartMenu();
  void openSettings();
  void closeSettings();
  void openCarUnlockPopup();
  void closeCarUnlockPopup();
  void openGameModesMenu();
  void closeGameModesMenu();

  const OperationTable& operations() const override;
};
