// What the builders of the menu scene's parts hand each other: the main menu
// (whose lists they fill) and the components that popups' buttons act on.
#pragma once

#include <memory>

#include "menus/MainMenuManager.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

class EnviornmentSelectionMenu;
class LevelSelectionMenuManager;
class VehicleMenuManager;

struct MenuParts {
  MainMenuManager& menu;
  Transform& menusRoot;   // the menus' canvas
  Transform& popupsRoot;  // the popups' canvas, above the menus
  /// The display cars' turntable and where an outgoing car drives to.
  Transform& turntable;
  Transform& exit;
  VehicleMenuManager* garage = nullptr;
  LevelSelectionMenuManager* levels = nullptr;
  EnviornmentSelectionMenu* arenas = nullptr;
  /// The main menu's button that opens the rating popup.
  Button* rateButton = nullptr;
};

/// The four top-level menus, in MenuNames order, into menu.menusList.
void BuildMenus(MenuParts& parts);
/// The popups, in SubMenuNames order, into menu.subMenusList, and the rate popup.
void BuildPopups(MenuParts& parts);

/// The display cars' slow turn on the turntable (their animation).
std::shared_ptr<const AnimatorController> TurntableSpin();
