// The small back-key handlers and the plain panel switcher.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "menus/BackController.h"
#include "menus/MenuManager.h"
#include "menus/MenuScript.h"
#include "menus/OnBack.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "state/MConstants.h"

namespace {
// Sends Escape through an input system of its own to the back-key components and checks the
// outcome: a scene load or a quit request. The input system is registered with the runtime after
// the base set-up and removed before the base teardown. The panel test needs no key and calls the
// switcher's methods directly.
class BackKeyHandlersTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Runtime::Get().AddSubsystem(input);
  }
  void TearDown() override {
    // The input system is a member and ends with the fixture, so it is unregistered while it still
    // exists.
    Runtime::Get().RemoveSubsystem(input);
    RuntimeFixture::TearDown();
  }
  void BackKey() {
    input.Inject({.type = InputEvent::Type::KeyDown, .key = KeyCode::Escape});
    Frames(1);
    // The release belongs to the press: without it a second BackKey call would inject a key that
    // is already down.
    input.Inject({.type = InputEvent::Type::KeyUp, .key = KeyCode::Escape});
    Frames(1);
  }
  InputSystem input;
};

TEST_F(BackKeyHandlersTest, TheBackKeyQuitsOrReturnsToTheMenus) {
  bool menuLoaded = false;
  SceneManager::Register(SceneNames::UIScene, [&] { menuLoaded = true; });
  GameObject::Create("Back").AddComponent<BackController>();
  Frames(1);
  BackKey();
  EXPECT_TRUE(menuLoaded);
  EXPECT_FALSE(Runtime::Get().quitRequested());

  GameObject& backButton = GameObject::Create("BackButton");
  GameObject& start = GameObject::Create("Start");
  // Inactive while the component is added, so that its back reference is set before the handler is
  // first enabled and hides the button.
  start.SetActive(false);
  start.AddComponent<OnBack>().back = backButton;
  start.SetActive(true);
  GameObject::Create("Tracks").AddComponent<MenuManager>();
  Frames(1);
  EXPECT_FALSE(backButton.activeSelf()) << "hidden while the handler is enabled";
  BackKey();
  EXPECT_TRUE(Runtime::Get().quitRequested());
}

TEST_F(BackKeyHandlersTest, ThePanelSwitcherShowsTheStartOrTheGarageAndOpensItsPanels) {
  const char* names[] = {"Start", "Garage", "Settings", "Unlock", "Modes"};
  GameObject* panels[5];
  // The panels are created active, so a hidden garage after the first frame is the switcher's
  // doing.
  for (int i = 0; i < 5; ++i) panels[i] = &GameObject::Create(names[i]);
  MenuScript& menu = GameObject::Create("Menu").AddComponent<MenuScript>();
  // The panels are wired before the first frame runs, since the starting view is checked right
  // after it.
  menu.StartMenu = *panels[0];
  menu.GarageMenu = *panels[1];
  menu.SettingsMenu = *panels[2];
  menu.CarUnlockMenu = *panels[3];
  menu.GameModesMenu = *panels[4];
  Frames(1);
  EXPECT_TRUE(panels[0]->activeSelf());
  EXPECT_FALSE(panels[1]->activeSelf());
  menu.StartMenuDrive();
  EXPECT_FALSE(panels[0]->activeSelf());
  EXPECT_TRUE(panels[1]->activeSelf());
  menu.closeSettings();
  menu.closeCarUnlockPopup();
  menu.openGameModesMenu();
  EXPECT_FALSE(panels[2]->activeSelf());
  EXPECT_FALSE(panels[3]->activeSelf());
  EXPECT_TRUE(panels[4]->activeSelf());
  menu.BackToStartMenu();
  EXPECT_TRUE(panels[0]->activeSelf());
}
}  // namespace
