// The menu scene's conductor. It shows one top-level menu at a time and keeps
// their history for the back key (Escape, the pad's B, the on-screen back
// button), shows at most one popup over the menu, keeps the gold, cash and
// rank displays current, applies the sound and steering settings, and holds
// the entry points of the menus: play (the garage), the mode choice, the
// settings, the car purchase and upgrade popups, free gold, the maker's store
// page and the promotion slot.
#pragma once

#include <vector>

#include "menus/PromoClickController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "state/MConstants.h"
#include "state/PlayerCar.h"

class MainMenuManager final : public Component {
 public:
  static inline Handle<MainMenuManager> Instance;
  /// One-shot: open the level-up reward on the next menu entry.
  static inline bool isRankUp = false;
  /// One-shot: open the garage on the next menu entry (Continue after a match).
  static inline bool isGoToGrage = false;
  static inline const bool resetWithTheRuntime_ = Runtime::AddProcessReset([] { isRankUp = isGoToGrage = false; });
  /// The maker's page in the store, opened by RateUs().
  static constexpr const char* kMakerStorePage = "https://play.google.com/store/apps/developer?id=Kickdrive+Games";

  Handle<Text> PlayerGoldText, PlayerCashText, PlayerRankText;
  MenuNames currentMenuName = MenuNames::MAIN_MENU;
  MenuNames previousMenuName = MenuNames::MAIN_MENU;
  SubMenuNames currentSubMenu = SubMenuNames::SETTING_MENU;
  /// One object per MenuNames value, by value.
  std::vector<Handle<GameObject>> menusList;
  /// One object per SubMenuNames value, by value.
  std::vector<Handle<GameObject>> subMenusList;
  /// Menu history, newest last.
  std::vector<MenuNames> menusStack;
  /// Hidden when the profile's isPromoClicked is set.
  Handle<GameObject> promoIcon;
  /// The promotion button in the promoIcon slot, which picks, shows and opens the promoted game.
  Handle<PromoClickController> promoSlot;
  bool isSubMenuVisible = false;
  Handle<GameObject> backButton;

  void Awake() override;
  /// Menu entry: every load of the menu scene.
  void OnEnable() override;
  /// Polls the back key.
  void Update() override;

  void showMenu(MenuNames menuName);
  void showSubMenu(SubMenuNames menuName);
  void CloseSubMenu();
  /// Closes popup `menuName` if it is the one shown; any other stays.
  void CloseSubMenu(SubMenuNames menuName);
  void handleBackMenu();
  void RefreshData();
  /// Global volume 1 or 0; stores nothing.
  void ToggleSound(bool isOn);
  /// Sets the car simulation's steering switches: 0 buttons, 1 tilt, 2 wheel.
  void ChangeController(int index);
  void StartMenuDrive();
  void openGameModesMenu();
  void BackToStartMenu();
  void openSettings();
  void openCarUnlockPopup();
  void openCarUpGradePopup();
  void RateUs();
  void AdGold();
  void PromoteGame();
  void refreshPromoData();

  /// The selected car of the profile; a selection naming no car (from the
  /// file) falls back to car 1, which is stored. nullptr without cars.
  static PlayerCar* SelectedCar();

  const OperationTable& operations() const override;

 private:
  GameObject* MenuObject(MenuNames menu) const;
  GameObject* SubMenuObject(SubMenuNames menu) const;
  void ShowBackButtonFor(MenuNames menu);
};
