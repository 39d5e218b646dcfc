// The real menu scene, built headless after the surviving services, with
// helpers that reach its menus and read the profile back from the disk.
#pragma once

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "RuntimeFixture.h"
#include "menus/MainMenuManager.h"
#include "menus/OutOfCashMenu.h"
#include "platform/core/SceneManager.h"
#include "platform/nrbf/Reader.h"
#include "platform/services/MobileAds.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"

class MenuSceneFixture : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    MConstants::ResetToInitialValues();
    MainMenuManager::isGoToGrage = MainMenuManager::isRankUp = false;
    OutOfCashMenu::isCarBuy = OutOfCashMenu::isCarUpgrade = false;
    RegisterScenes();
    CreateSurvivingServices();
  }
  void TearDown() override {
    MobileAds::Reset();
    RuntimeFixture::TearDown();
    MConstants::ResetToInitialValues();
  }

  /// Loads "UIScene" with the profile changed by `edit` saved first.
  template <class Edit>
  void LoadMenuWith(Edit edit) {
    edit(profile());
    PlayerDataController::Instance->Save();
    LoadMenu();
  }
  void LoadMenu() {
    ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::UIScene));
    Frames(1);
  }

  static PlayerDataSerializeable& profile() { return PlayerDataController::Instance->playerData; }
  static MainMenuManager& menu() { return *MainMenuManager::Instance; }
  template <class T>
  static T& Find() {
    T* found = GameObject::FindObjectOfType<T>(true);
    EXPECT_NE(found, nullptr);
    return *found;
  }
  /// The profile as the save file holds it.
  PlayerDataSerializeable Saved() const {
    return PlayerDataSerializeable::Layout().FromValue(nrbf::Reader::Read(ReadBytes(dataDir / "GameState.Gd")));
  }
  static bool Shown(MenuNames m) { return menu().menusList[static_cast<int>(m)]->activeSelf(); }
  static bool PopupShown(SubMenuNames s) { return menu().subMenusList[static_cast<int>(s)]->activeSelf(); }
  static int PopupsShown() {
    int shown = 0;
    for (const auto& p : menu().subMenusList) shown += p->activeSelf() ? 1 : 0;
    return shown;
  }
};
