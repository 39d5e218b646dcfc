// The game around the matches as a player goes through it: the menus driven
// by clicks on their buttons, found by their on-screen names, into a soccer
// match played by the autopilot and back, then the profile on disk.
#include <gtest/gtest.h>

#include <string>

#include "FileBytes.h"
#include "RuntimeFixture.h"
#include "match/HudMenuManager.h"
#include "menus/MainMenuManager.h"
#include "menus/OutOfCashMenu.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/nrbf/Reader.h"
#include "platform/services/MobileAds.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"
#include "vehicles/Zelk_Demo.h"

namespace {
// Drives the real menus and matches by input alone: a test names a button, the fixture finds the
// control that a pointer would hit at its centre, and queues mouse, key or pad events with frames
// run after them. Much of the state lives in process-wide statics, so set-up and tear-down reset
// them around each test. StartGame has to come first, because it creates the services and loads
// the menu scene. Calling it again stands for a restart, with only the profile on disk carried
// over. The checks read the live scene and, for purchases and rewards, the profile decoded again
// from disk.
class MenuLoopTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    // The values reset here are static and outlive a test, so one that ended halfway through a
    // purchase or a match would otherwise change how the next one's menu opens.
    MConstants::ResetToInitialValues();
    MainMenuManager::isGoToGrage = MainMenuManager::isRankUp = false;
    OutOfCashMenu::isCarBuy = OutOfCashMenu::isCarUpgrade = false;
    // The fixture owns both objects, so TearDown has to take them out of the runtime again before
    // they are destroyed with the fixture.
    Runtime::Get().AddSubsystem(input);
    Runtime::Get().AddSubsystem(ui);
  }
  // Undoes SetUp in the opposite order, ui before input. MConstants is reset last, so nothing done
  // by the base tear-down can leave a changed value behind.
  void TearDown() override {
    Runtime::Get().RemoveSubsystem(ui);
    Runtime::Get().RemoveSubsystem(input);
    MobileAds::Reset();
    RuntimeFixture::TearDown();
    MConstants::ResetToInitialValues();
  }

  /// A start of the game: the services, then the menu scene.
  void StartGame() {
    // Resetting within one process stands in for quitting and relaunching: what the second start
    // shows must have come from the data folder, which is how the tests prove that something was
    // saved.
    Runtime::Get().Reset();
    MobileAds::Reset();  // a new process shows no advert
    RegisterScenes();
    // Each start switches the autopilot on again, so a test that wants an undriven car must switch
    // it off after StartGame, not before.
    SetMatchAutopilot(true);
    CreateSurvivingServices();
    // A fatal assertion returns only from the helper it is in. Callers that must not go on after a
    // failure wrap the helper in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::UIScene));
    Frames(2);
  }

  /// The usable, uncovered control showing `name` (its object's name or its label).
  static Selectable* Control(const std::string& name) {
    for (const Canvas* canvas : Canvas::enabledCanvases())
      for (const Canvas::Control& c : canvas->controls()) {
        Selectable* s = c.selectable;
        // The label is optional: a button without any Text under it can still be found by its
        // object's name.
        const Text* label = s->gameObject().GetComponentInChildren<Text>();
        const bool named = s->gameObject().name == name || (label && label->text == name);
        // The hit test at the centre rejects a button that lies under a popup or an advert, as the
        // topmost control there is another one. Tests rely on this when they expect nullptr for a
        // button that should be out of reach.
        if (named && UiSystem::ControlAt(c.centre) == s) return s;
      }
    return nullptr;
  }
  // Applies the same hit test as Control but lists object names only, so a button that is found by
  // its label may appear in a failure message under a different name.
  static std::string ShownNames() {
    std::string names;
    for (const Canvas* canvas : Canvas::enabledCanvases())
      for (const Canvas::Control& c : canvas->controls())
        if (UiSystem::ControlAt(c.centre) == c.selectable) names += "'" + c.selectable->gameObject().name + "' ";
    return names;
  }
  // Press calls this straight after Control with no frame between, so the control is still listed
  // and the empty fallback is not reached.
  static Vector2 CentreOf(const Selectable& s) {
    for (const Canvas* canvas : Canvas::enabledCanvases())
      for (const Canvas::Control& c : canvas->controls())
        if (c.selectable == &s) return c.centre;
    return {};
  }
  /// Clicks the button as a mouse would; fails when it is not on the screen.
  void Press(const std::string& name) {
    Frames(1);  // lay out what the last click changed
    // An interstitial advert came up at a menu change: close it as a player does.
    if (name != "CloseButton" && MobileAds::panelShowing()) {
      // The limit of 600 frames keeps an advert that never offers its close from hanging the test.
      for (int i = 0; i < 600 && !MobileAds::closeOffered(); ++i) Frames(1);  // the close comes after a few seconds
      Press("CloseButton");
      Frames(1);
    }
    Selectable* s = Control(name);
    ASSERT_NE(s, nullptr) << "no button '" << name << "' on the screen; there are " << ShownNames();
    const Vector2 at = CentreOf(*s);
    // The pointer is moved first, then press and release go into separate frames at the same
    // point, so the release lands where the press did.
    input.Inject({.type = InputEvent::Type::MouseMove, .position = at});
    input.Inject({.type = InputEvent::Type::MouseButtonDown, .position = at});
    Frames(1);
    input.Inject({.type = InputEvent::Type::MouseButtonUp, .position = at});
    Frames(1);
  }
  // The key is down for one frame and up in the next, so by the time this returns the menu or
  // match has had a frame for each change.
  void Key(KeyCode key) {
    input.Inject({.type = InputEvent::Type::KeyDown, .key = key});
    Frames(1);
    input.Inject({.type = InputEvent::Type::KeyUp, .key = key});
    Frames(1);
  }
  void Pad(GamepadButton button) {
    // The pad is announced before every button with the same id, so a test needs no separate step
    // to connect it.
    input.Inject({.type = InputEvent::Type::GamepadAdded, .gamepad = 1});
    input.Inject({.type = InputEvent::Type::GamepadButtonDown, .gamepad = 1, .button = button});
    Frames(1);
    input.Inject({.type = InputEvent::Type::GamepadButtonUp, .gamepad = 1, .button = button});
    Frames(1);
  }
  /// The name of the selected control, "" when there is none.
  std::string Selected() const { return ui.selected() ? ui.selected()->gameObject().name : ""; }
  static void Wait(double gameSeconds) { RunGameSeconds(gameSeconds); }
  /// From the main menu into a free drive, a few seconds of it, then Escape.
  void PauseAFreeDrive() {
    StartGame();
    // PLAY is on two screens: the first press leaves the main menu for the garage, the second
    // leaves the garage for the mode menu.
    Press("PLAY");
    Press("PLAY");
    Wait(0.6);
    Press("FREE DRIVE");
    Wait(0.5);
    ASSERT_EQ(SceneManager::activeSceneName(), SceneNames::Stadium);
    Wait(3);
    // Leaves the match paused, at a time scale of 0.001, which is the state both callers start
    // from.
    Key(KeyCode::Escape);
  }

  /// From the main menu into mission 1 as a player, up to START on its panel.
  void PressStartOnTheFirstMission() {
    StartGame();
    // StartGame has just switched the autopilot on; it goes off before the stadium loads, so the
    // car is left to the player.
    SetMatchAutopilot(false);
    Press("PLAY");
    Press("PLAY");
    Wait(0.6);
    Press("MISSIONS");
    Press("1");
    Wait(0.5);
    ASSERT_EQ(SceneManager::activeSceneName(), SceneNames::Stadium);
    // The match is not under way yet: HOW TO PLAY opens next and keeps isGameStart false until it
    // is closed.
    Press("START");
  }
  /// Mission 1 under way: past its panel and HOW TO PLAY.
  void StartTheFirstMission() {
    ASSERT_NO_FATAL_FAILURE(PressStartOnTheFirstMission());
    Press("GOT IT");
    ASSERT_TRUE(MConstants::isGameStart);
    Wait(1);
  }

  std::vector<std::uint8_t> SaveBytes() const { return ReadBytes(dataDir / "GameState.Gd"); }
  // Decodes the file instead of reading playerData, so a change that stayed in memory and was
  // never saved makes a test fail.
  PlayerDataSerializeable Saved() const {
    return PlayerDataSerializeable::Layout().FromValue(nrbf::Reader::Read(SaveBytes()));
  }
  static bool PopupShown(SubMenuNames s) {
    // The enum value is used as the index, so subMenusList must keep the order of SubMenuNames.
    return MainMenuManager::Instance->subMenusList[static_cast<int>(s)]->activeSelf();
  }

  InputSystem input;
  UiSystem ui;
};

TEST_F(MenuLoopTest, BuyTheSecondCarPlaySoccerLevelOneAndComeBackToTheGarage) {
  StartGame();
  // The gold is set in memory, saved, and read back by a second start, so the 2000 on the label
  // has been through the file.
  PlayerDataController::Instance->playerData.PlayerGold = 2000;  // a returning player's savings
  PlayerDataController::Instance->Save();
  StartGame();
  EXPECT_EQ(MainMenuManager::Instance->PlayerGoldText->text, "2000");

  Press("PLAY");
  Press("NEXT");
  Wait(1.6);  // the first car drives off
  Press("BUY");
  ASSERT_TRUE(PopupShown(SubMenuNames::CAR_UNLOCK_POPUP));
  Press("CONFIRM");
  EXPECT_FALSE(PopupShown(SubMenuNames::CAR_UNLOCK_POPUP));
  // The second car costs 1500: 2000 - 1500 leaves 500.
  EXPECT_EQ(MainMenuManager::Instance->PlayerGoldText->text, "500");
  Press("PLAY");
  Wait(0.6);  // the advert overlay of the mode menu
  Press("SOCCER");
  Press("1");
  Wait(0.5);
  ASSERT_EQ(SceneManager::activeSceneName(), SceneNames::Stadium);
  EXPECT_EQ(MConstants::CurrentGameMode, MConstants::GAME_MODES::SOCCER_MODE);
  EXPECT_EQ(MConstants::CurrentLevelNumber, 1);

  // The autopilot plays the match to its results.
  HudMenuManager* hud = HudMenuManager::instance.get();
  ASSERT_NE(hud, nullptr);
  // 60 waits of 5 game seconds are the five minutes allowed. The results are checked before each
  // wait, so the loop ends soon after they open.
  for (int i = 0; i < 60 && !hud->isResultsShown(); ++i) Wait(5);
  ASSERT_TRUE(hud->isResultsShown()) << "the match ends within five minutes";
  // The autopilot may win or lose, so the outcome is taken while the match is still loaded and
  // picks the checks made after the return to the menu.
  const bool won = MConstants::isPlayerWin;
  Wait(2.5);  // the stars
  Press("CONTINUE");
  Frames(3);
  ASSERT_EQ(SceneManager::activeSceneName(), SceneNames::UIScene);
  EXPECT_TRUE(MainMenuManager::Instance->menusList[static_cast<int>(MenuNames::VEHICLE_MENU)]->activeSelf());

  const PlayerDataSerializeable saved = Saved();
  EXPECT_FALSE(saved.CarsList[1].isLocked) << "the purchase is on disk";
  // The stored selection counts cars from 1 while CarsList counts from 0, so selection 2 is
  // CarsList[1].
  EXPECT_EQ(saved.CurrentSelectedVehicle, 2);
  EXPECT_GE(saved.PlayerCash, 1000 + 500) << "every match pays cash";
  EXPECT_GE(saved.xpoints, 200);
  if (won) {
    // 500 gold was left after the purchase and a win adds at least 100. It is a lower bound, as a
    // win may pay more.
    EXPECT_GE(saved.PlayerGold, 500 + 100);
    EXPECT_GE(saved.StarsList[0], 1);
    // Whatever its name says, this field moves with soccer progress here: winning level 1 takes it
    // from 1 to 2.
    EXPECT_EQ(saved.LastUnlockedRaceModeLevel, 2);
  } else {
    EXPECT_EQ(saved.PlayerGold, 500) << "a lost soccer level pays no gold";
    EXPECT_EQ(saved.StarsList[0], 0) << "and records no stars";
    EXPECT_EQ(saved.LastUnlockedRaceModeLevel, 1);
  }

  // The next start shows the new balance and the bought car.
  StartGame();
  // The balance depends on how the match went, so the label is compared with the saved value and
  // not with a fixed number.
  EXPECT_EQ(MainMenuManager::Instance->PlayerGoldText->text, std::to_string(saved.PlayerGold));
  Press("PLAY");
  EXPECT_EQ(PlayerDataController::Instance->playerData.CurrentSelectedVehicle, 2);
  Frames(1);
  EXPECT_NE(Control("UPGRADE"), nullptr) << "the bought car is owned";
}

TEST_F(MenuLoopTest, APriceAboveTheBalanceOpensTheOutOfCoinsPopupAndChangesNothingOnDisk) {
  StartGame();
  // Taken after the start, so anything the start itself writes is already in it. The byte
  // comparison at the end then covers only the refused purchases.
  const std::vector<std::uint8_t> before = SaveBytes();
  Press("PLAY");
  Press("NEXT");
  Wait(1.6);
  Press("BUY");  // 1500 gold against 500
  ASSERT_TRUE(PopupShown(SubMenuNames::OUT_OF_CASH));
  EXPECT_EQ(Control("CONFIRM"), nullptr) << "no purchase is offered";
  Press("OK");
  EXPECT_FALSE(PopupShown(SubMenuNames::OUT_OF_CASH));
  Press("PLAY");  // the locked car cannot go into a match: the same popup
  EXPECT_TRUE(PopupShown(SubMenuNames::OUT_OF_CASH));
  // The popup was closed with OK the first time; Escape has to close it as well.
  Key(KeyCode::Escape);
  EXPECT_FALSE(PopupShown(SubMenuNames::OUT_OF_CASH));
  EXPECT_EQ(SaveBytes(), before);
  EXPECT_EQ(MainMenuManager::Instance->PlayerGoldText->text, "500");
}

TEST_F(MenuLoopTest, FreeGoldWonWhileALockedCarIsShownLeavesTheOwnedCarSelectedAndDriven) {
  StartGame();
  Press("PLAY");
  Press("NEXT");  // Striker, locked
  Wait(1.6);
  Press("BUY");
  ASSERT_TRUE(PopupShown(SubMenuNames::OUT_OF_CASH));
  Press("FREE GOLD");
  Press("WATCH");
  for (int i = 0; i < 600 && !MobileAds::closeOffered(); ++i) Frames(1);  // the video plays
  // Press does not wait for an advert when asked for CloseButton itself, hence the loop before it.
  Press("CloseButton");
  Wait(0.2);
  Press("COLLECT");  // saves the gold
  // The gold is saved while the locked car is still on display, which is when a car merely looked
  // at could reach the disk as the selection.
  EXPECT_EQ(Saved().CurrentSelectedVehicle, 1) << "the locked car is not the stored selection";
  Key(KeyCode::Escape);  // back to the main menu
  EXPECT_EQ(PlayerDataController::Instance->playerData.CurrentSelectedVehicle, 1) << "the menu shows the owned car";
  Press("PLAY");
  EXPECT_EQ(Control("BUY"), nullptr) << "the garage opens on the owned car: " << ShownNames();
  Press("PLAY");
  Wait(0.6);
  Press("FREE DRIVE");
  Wait(0.5);
  ASSERT_EQ(SceneManager::activeSceneName(), SceneNames::Stadium);
  ASSERT_NE(Zelk_Demo::instance.get(), nullptr);
  // This index counts from 0, so stored selection 1 is index 0 here.
  EXPECT_EQ(Zelk_Demo::instance->selectedCarIndex, 0) << "the match drives the first car";
}

TEST_F(MenuLoopTest, EscapeClosesTheFirstMissionsTutorialWithoutPausingAndTheMatchStarts) {
  ASSERT_NO_FATAL_FAILURE(PressStartOnTheFirstMission());
  Frames(1);
  ASSERT_NE(Control("GOT IT"), nullptr) << "HOW TO PLAY comes first; there are " << ShownNames();
  EXPECT_FALSE(MConstants::isGameStart) << "and holds the match";
  Key(KeyCode::Escape);
  EXPECT_EQ(Control("GOT IT"), nullptr);
  // One key press must do one thing: if the closed tutorial let it through, the pause menu would
  // open in the same step.
  EXPECT_EQ(Control("RESUME"), nullptr) << "the same key does not pause the match";
  EXPECT_TRUE(MConstants::isGameStart);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(MenuLoopTest, TheFirstFatalHitOffersARevivePaidByAnAdvertAndTheSecondEndsTheMatch) {
  ASSERT_NO_FATAL_FAILURE(StartTheFirstMission());
  HudMenuManager& hud = *HudMenuManager::instance;
  // Full health is 100, so this one hit takes all of it.
  hud.doDamage(100);  // a final hit: missions do not respawn
  Wait(1.6);  // the blast
  ASSERT_NE(Control("YES"), nullptr) << "the revive prompt; there are " << ShownNames();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f) << "it holds the match";
  Key(KeyCode::Escape);
  EXPECT_EQ(Control("RESUME"), nullptr) << "no pause menu over the prompt";
  Press("YES");
  EXPECT_TRUE(MobileAds::panelShowing()) << "a rewarded advert plays first";
  // Health must still be down while the advert plays: the revive is earned by watching it, not by
  // pressing YES.
  EXPECT_LT(hud.currentHealth, 1.0f);
  for (int i = 0; i < 600 && !MobileAds::closeOffered(); ++i) Frames(1);
  Press("CloseButton");
  EXPECT_FLOAT_EQ(hud.currentHealth, 100.0f) << "revived once the advert was watched";
  EXPECT_FALSE(hud.isMatchDecided());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  Wait(2.5);  // the grace after a revive
  hud.doDamage(100);
  Wait(3.5);
  EXPECT_EQ(Control("YES"), nullptr) << "one revive a match";
  EXPECT_TRUE(hud.isResultsShown());
  EXPECT_FALSE(MConstants::isPlayerWin);
}

TEST_F(MenuLoopTest, DecliningTheReviveShowsTheResultsSayingTheCarWasDestroyed) {
  ASSERT_NO_FATAL_FAILURE(StartTheFirstMission());
  HudMenuManager::instance->doDamage(100);
  Wait(1.6);
  Press("NO");
  EXPECT_TRUE(HudMenuManager::instance->isResultsShown());
  EXPECT_FALSE(MConstants::isPlayerWin);
  // The time scale is global, so declining has to lift the prompt's hold even though the match is
  // lost.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  Wait(1.5);  // the advert overlay before the results card
  Frames(1);
  bool told = false;
  for (const Text* text : GameObject::FindObjectsOfType<Text>())
    told |= text->text == "Your car was destroyed";
  EXPECT_TRUE(told) << "the results say why";
}

TEST_F(MenuLoopTest, EscapePausesAMatchAndTheGarageButtonLeavesIt) {
  ASSERT_NO_FATAL_FAILURE(PauseAFreeDrive());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f) << "frozen";
  // Press counts frames and not game seconds, so it works while the match is all but frozen.
  Press("GARAGE");
  Frames(3);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  ASSERT_EQ(SceneManager::activeSceneName(), SceneNames::UIScene);
  EXPECT_TRUE(MainMenuManager::Instance->menusList[static_cast<int>(MenuNames::VEHICLE_MENU)]->activeSelf());
}

TEST_F(MenuLoopTest, EscapeOnThePauseMenuResumesTheMatch) {
  ASSERT_NO_FATAL_FAILURE(PauseAFreeDrive());
  // Confirms the pause first; otherwise an Escape that had never paused the match would pass the
  // checks below.
  ASSERT_FLOAT_EQ(Time::timeScale(), 0.001f);
  Key(KeyCode::Escape);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the same key that paused the match resumes it";
  EXPECT_EQ(Control("RESUME"), nullptr) << "the pause menu is gone";
}

TEST_F(MenuLoopTest, TheKeyboardReachesTheGarageAndBackOut) {
  StartGame();
  Key(KeyCode::DownArrow);  // selects a first button
  ASSERT_NE(ui.selected(), nullptr);
  // Walk to PLAY, at the bottom centre, and use it.
  for (int i = 0; i < 6 && ui.selected()->gameObject().name != "PLAY"; ++i) Key(KeyCode::RightArrow);
  // The walk gives up after six steps, so this tells reaching PLAY from running out of tries.
  ASSERT_EQ(ui.selected()->gameObject().name, "PLAY");
  Key(KeyCode::Return);
  EXPECT_TRUE(MainMenuManager::Instance->menusList[static_cast<int>(MenuNames::VEHICLE_MENU)]->activeSelf());
  Key(KeyCode::Escape);
  EXPECT_TRUE(MainMenuManager::Instance->menusList[static_cast<int>(MenuNames::MAIN_MENU)]->activeSelf());
}

TEST_F(MenuLoopTest, APadAloneGoesFromTheMainMenuIntoAMatchAndBackToTheGarage) {
  StartGame();
  const auto screen = [](MenuNames m) { return MainMenuManager::Instance->menusList[static_cast<int>(m)]->activeSelf(); };
  EXPECT_EQ(Selected(), "PLAY") << "the menu opens on its main button";
  Pad(GamepadButton::A);
  ASSERT_TRUE(screen(MenuNames::VEHICLE_MENU));
  EXPECT_EQ(Selected(), "PLAY");
  Pad(GamepadButton::A);
  Wait(0.6);
  // This test never calls Press, which would close an advert with the mouse, so it deals with each
  // one by pad. One may or may not come up, and both cases go on.
  if (MobileAds::panelShowing()) Pad(GamepadButton::B);  // the pad's back closes an advert
  ASSERT_FALSE(MobileAds::panelShowing());
  Frames(1);
  EXPECT_EQ(Selected(), "SOCCER");
  Pad(GamepadButton::A);
  Frames(1);
  EXPECT_EQ(Selected(), "1") << "the grid opens on the level to play next";
  Pad(GamepadButton::A);
  Wait(0.5);
  ASSERT_EQ(SceneManager::activeSceneName(), SceneNames::Stadium);
  EXPECT_EQ(MConstants::CurrentGameMode, MConstants::GAME_MODES::SOCCER_MODE);
  Wait(2);

  Pad(GamepadButton::Start);
  ASSERT_FLOAT_EQ(Time::timeScale(), 0.001f) << "Start pauses";
  EXPECT_EQ(Selected(), "RESUME");
  // At most four steps down, so a menu where GARAGE cannot be reached fails the next check and
  // does not loop for ever.
  for (int i = 0; i < 4 && Selected() != "GARAGE"; ++i) Pad(GamepadButton::DPadDown);
  ASSERT_EQ(Selected(), "GARAGE");
  Pad(GamepadButton::A);
  Frames(3);
  ASSERT_EQ(SceneManager::activeSceneName(), SceneNames::UIScene);
  EXPECT_TRUE(screen(MenuNames::VEHICLE_MENU));
  if (MobileAds::panelShowing()) {
    EXPECT_EQ(Selected(), "CloseButton") << "an advert's close button takes the pad's selection";
    Pad(GamepadButton::A);
  }
  ASSERT_FALSE(MobileAds::panelShowing());
  EXPECT_EQ(Selected(), "PLAY");
  Pad(GamepadButton::B);
  EXPECT_TRUE(screen(MenuNames::MAIN_MENU)) << "B goes back one menu";
}
}  // namespace
