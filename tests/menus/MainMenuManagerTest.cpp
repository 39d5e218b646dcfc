// The main menu of the real menu scene: the back history, one popup at a
// time, the coin displays, settings, the mode choice and its advert overlay.
#include <gtest/gtest.h>

#include <limits>

#include "MenuSceneFixture.h"
#include "menus/CongratsPopup.h"
#include "menus/FreeGoldMenu.h"
#include "menus/LevelUpMenuManager.h"
#include "menus/ModeSelectionMenu.h"
#include "menus/VehicleMenuManager.h"
#include "menus/SettingMenuManger.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarSettings.h"

namespace {
using M = MenuNames;
using S = SubMenuNames;

// Adds nothing to MenuSceneFixture. The profile outlives a scene load, so a test that loads the
// menu several times goes on with what its earlier steps left there, and LoadMenuWith changes only
// the fields it names.
class MainMenuManagerTest : public MenuSceneFixture {};

TEST_F(MainMenuManagerTest, EntryShowsTheMainMenuWithTheProfilesFiguresAndNoBackButton) {
  LoadMenuWith([](PlayerDataSerializeable& p) {
    p.PlayerGold = 1234;
    p.PlayerCash = 56;
    p.Rank = 7;
  });
  EXPECT_TRUE(Shown(M::MAIN_MENU));
  EXPECT_FALSE(menu().backButton->activeSelf());
  EXPECT_EQ(menu().menusStack, std::vector<M>{M::MAIN_MENU});
  EXPECT_EQ(menu().PlayerGoldText->text, "1234");
  EXPECT_EQ(menu().PlayerCashText->text, "56");
  EXPECT_EQ(menu().PlayerRankText->text, "7");
  EXPECT_EQ(PopupsShown(), 0);
}

TEST_F(MainMenuManagerTest, BackWalksTheHistoryAndQuitsFromTheFirstMenu) {
  LoadMenu();
  menu().StartMenuDrive();
  menu().BackToStartMenu();
  menu().StartMenuDrive();
  // The history keeps each visit, repeated menus included, and its last entry is the menu on show.
  // Four entries therefore allow three steps back, and the fourth call finds only the first menu
  // and quits.
  EXPECT_EQ(menu().menusStack, (std::vector<M>{M::MAIN_MENU, M::VEHICLE_MENU, M::MAIN_MENU, M::VEHICLE_MENU}));
  const M expected[] = {M::MAIN_MENU, M::VEHICLE_MENU, M::MAIN_MENU};
  for (M m : expected) {
    menu().handleBackMenu();
    EXPECT_TRUE(Shown(m));
    EXPECT_EQ(menu().currentMenuName, m);
    EXPECT_EQ(menu().backButton->activeSelf(), m != M::MAIN_MENU);
    EXPECT_FALSE(Runtime::Get().quitRequested());
  }
  menu().handleBackMenu();
  EXPECT_TRUE(Runtime::Get().quitRequested()) << "back from the first menu quits";
}

TEST_F(MainMenuManagerTest, APopupReplacesTheOpenOneAndBackClosesOnlyThePopup) {
  LoadMenu();
  menu().openSettings();
  menu().AdGold();
  EXPECT_EQ(PopupsShown(), 1);
  EXPECT_TRUE(PopupShown(S::FREE_GOLD_POPUP));
  menu().handleBackMenu();
  EXPECT_EQ(PopupsShown(), 0);
  EXPECT_TRUE(Shown(M::MAIN_MENU));
  EXPECT_FALSE(Runtime::Get().quitRequested()) << "only the popup closed, even with one menu in the history";
}

TEST_F(MainMenuManagerTest, ContinueAfterAMatchOpensTheGarageAndBackLeadsToTheMainMenu) {
  // The flag is static and must be set before the scene loads, since the menu reads it on entry.
  // It is cleared there, so a later entry is not sent to the garage again.
  MainMenuManager::isGoToGrage = true;
  LoadMenu();
  EXPECT_TRUE(Shown(M::VEHICLE_MENU));
  EXPECT_FALSE(MainMenuManager::isGoToGrage);
  // The garage lies on top of the main menu in the history, so going back finds a menu beneath it
  // and does not quit.
  menu().handleBackMenu();
  EXPECT_TRUE(Shown(M::MAIN_MENU));
}

TEST_F(MainMenuManagerTest, PlayWithALockedCarOffersItsPurchaseOrTheOutOfCoinsPopup) {
  struct Case {
    int gold;
    S popup;
  } cases[] = {{1500, S::CAR_UNLOCK_POPUP}, {1499, S::OUT_OF_CASH}};
  // The two balances sit on either side of the price: exactly 1500 is enough, one coin less is
  // not.
  for (const Case& c : cases) {
    LoadMenuWith([&](PlayerDataSerializeable& p) { p.PlayerGold = c.gold; });
    menu().StartMenuDrive();
    Find<VehicleMenuManager>().loadNextCar();  // the Striker: locked, 1500 gold
    menu().openGameModesMenu();
    EXPECT_TRUE(PopupShown(c.popup)) << c.gold;
    EXPECT_FALSE(Shown(M::MODE_SELCT_MENU));
  }
  // Read after the last case, the one short of gold: the flag says that a car was wanted, where a
  // missing arena price leaves it false.
  EXPECT_TRUE(OutOfCashMenu::isCarBuy);
}

TEST_F(MainMenuManagerTest, ASelectionNamingNoCarFallsBackToCarOne) {
  // Values on both sides of the car list are tried. The mode menu opening shows that car one
  // counts as owned, since a locked car would bring up a popup instead.
  for (int selection : {0, -3, 6, 99}) {
    LoadMenuWith([&](PlayerDataSerializeable& p) { p.CurrentSelectedVehicle = selection; });
    menu().openGameModesMenu();
    EXPECT_TRUE(Shown(M::MODE_SELCT_MENU)) << selection;
    EXPECT_EQ(profile().CurrentSelectedVehicle, 1) << selection;
  }
}

TEST_F(MainMenuManagerTest, TheModeChoiceLoadsFreeModeAtOnceAndSendsTheOthersToTheLevelGrid) {
  LoadMenu();
  ModeSelectionMenu& modes = Find<ModeSelectionMenu>();
  // Each mode also sets its own environment: 2 for level mode, 3 for soccer and 1 for free mode.
  modes.SelectMode(ModeSelectionMenu::kLevel);
  EXPECT_EQ(MConstants::CurrentGameMode, MConstants::GAME_MODES::LEVEL);
  EXPECT_EQ(profile().CurrentEnvironment, 2);
  EXPECT_TRUE(Shown(M::ENVIORNMENT_SELECTION));
  modes.SelectMode(ModeSelectionMenu::kSoccer);
  EXPECT_EQ(MConstants::CurrentGameMode, MConstants::GAME_MODES::SOCCER_MODE);
  EXPECT_EQ(profile().CurrentEnvironment, 3);
  // 7 matches no mode, so the soccer choice made just before must still stand.
  modes.SelectMode(7);
  EXPECT_EQ(MConstants::CurrentGameMode, MConstants::GAME_MODES::SOCCER_MODE) << "an unknown mode changes nothing";
  modes.SelectMode(ModeSelectionMenu::kFree);
  EXPECT_EQ(MConstants::CurrentGameMode, MConstants::GAME_MODES::FREE);
  EXPECT_EQ(profile().CurrentEnvironment, 1);
  EXPECT_TRUE(PopupShown(S::LOADING));
  // The load runs some frames after the popup appears, so the scene is checked only once these
  // have passed.
  Frames(10);
  EXPECT_EQ(SceneManager::activeSceneName(), SceneNames::Stadium);
}

TEST_F(MainMenuManagerTest, TheModeMenusAdvertOverlayEndsWithoutClosingAPopupOpenedMeanwhile) {
  LoadMenu();
  menu().showMenu(M::MODE_SELCT_MENU);
  EXPECT_TRUE(PopupShown(S::VIEWING_AD));
  RunGameSeconds(0.6);
  EXPECT_EQ(PopupsShown(), 0);

  // Leaves the mode menu and shows it again, which starts a second overlay.
  menu().showMenu(M::MAIN_MENU);
  menu().showMenu(M::MODE_SELCT_MENU);
  // The settings take the overlay's place, since only one popup is open at a time, but the
  // overlay's time still runs out. Its end must close the popup only if that is still the overlay.
  menu().openSettings();  // opened before the overlay's time is up
  RunGameSeconds(0.6);
  EXPECT_TRUE(PopupShown(S::SETTING_MENU));
}

TEST_F(MainMenuManagerTest, SettingsApplyAndSaveTheSteeringAndTheSound) {
  LoadMenu();
  menu().openSettings();
  SettingMenuManger& settings = Find<SettingMenuManger>();
  struct Case {
    int index;
    bool tilt, wheel;
    // The order of the cases matters: 5 is no valid choice and must leave the wheel steering set
    // by the case before it, both in force and in the file.
    int stored;
  } cases[] = {{1, true, false, 1}, {2, false, true, 2}, {5, false, true, 2}, {0, false, false, 0}};
  for (const Case& c : cases) {
    settings.ChangeController(c.index);
    EXPECT_EQ(CarSettings::useAccelerometerForSteering, c.tilt) << c.index;
    EXPECT_EQ(CarSettings::useSteeringWheelForSteering, c.wheel) << c.index;
    EXPECT_EQ(Saved().SelectedControl, c.stored) << c.index;
  }
  settings.toggleSound->SetIsOn(false);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_FALSE(Saved().isSoundOn);
  LoadMenu();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f) << "the next entry applies the stored setting";
  // The volume is global and would stay at zero for the tests that follow.
  AudioListener::SetVolume(1.0f);
}

TEST_F(MainMenuManagerTest, RewardPopupsPayOncePerShowingAndClose) {
  // Set before the load, because the menu decides on entry whether to open the level-up popup.
  MainMenuManager::isRankUp = true;
  LoadMenuWith([](PlayerDataSerializeable& p) { p.PlayerGold = 100; });
  EXPECT_TRUE(PopupShown(S::LEVEL_UP));
  LevelUpMenuManager& levelUp = Find<LevelUpMenuManager>();
  // The popup already shows the rank to come, the same 2 that the profile holds once the reward is
  // taken.
  EXPECT_EQ(levelUp.rankText->text, "2");
  levelUp.giveReward();
  levelUp.giveReward();  // a second press, from the keyboard say
  EXPECT_FALSE(PopupShown(S::LEVEL_UP));
  // 100 and one reward of 50 make 150. Had the second press paid too, the balance would be 200.
  EXPECT_EQ(Saved().PlayerGold, 150);
  EXPECT_EQ(Saved().Rank, 2);

  // The congrats popup pays for its own showing: 150 and 50 make 200, again in spite of two
  // presses.
  menu().showSubMenu(S::CONGRATS_POPUP);
  CongratsPopup& congrats = Find<CongratsPopup>();
  congrats.giveReward();
  congrats.giveReward();
  EXPECT_EQ(Saved().PlayerGold, 200);
  EXPECT_EQ(menu().PlayerGoldText->text, "200");
}
TEST_F(MainMenuManagerTest, RewardsOnABalanceAndARankAtTheirLargestStayThere) {
  constexpr int kMax = std::numeric_limits<int>::max();
  MainMenuManager::isRankUp = true;
  LoadMenuWith([](PlayerDataSerializeable& p) {
    // Ten below the largest int, a reward of 50 would overflow by 40, so the sum has to stop at
    // the limit. The rank is already there and cannot take its usual step of one, neither in the
    // profile nor in the popup's text.
    p.PlayerGold = kMax - 10;
    p.Rank = kMax;
  });
  LevelUpMenuManager& levelUp = Find<LevelUpMenuManager>();
  EXPECT_EQ(levelUp.rankText->text, std::to_string(kMax));
  levelUp.giveReward();
  EXPECT_EQ(Saved().PlayerGold, kMax);
  EXPECT_EQ(Saved().Rank, kMax);
  // This reward starts from a balance that is already full, with no room left at all.
  menu().showSubMenu(S::CONGRATS_POPUP);
  Find<CongratsPopup>().giveReward();
  EXPECT_EQ(Saved().PlayerGold, kMax);
}

TEST_F(MainMenuManagerTest, FreeGoldComesAfterAWatchedVideoAndIsCollectedOnce) {
  LoadMenuWith([](PlayerDataSerializeable& p) { p.PlayerGold = 10; });
  FreeGoldMenu& offer = Find<FreeGoldMenu>();
  menu().AdGold();
  offer.WatchVideo();  // the first video has not loaded yet
  EXPECT_TRUE(PopupShown(S::NO_VIDEO_POPUP));

  // 80 frames at 60 a second are about 1.3 seconds, enough for the video to load.
  Frames(80);  // a test video loads in a second
  menu().AdGold();
  offer.WatchVideo();
  EXPECT_TRUE(MobileAds::panelShowing());
  EXPECT_EQ(PopupsShown(), 0);
  MobileAds::ClosePanel();  // watched to the end
  // The congrats popup is given two frames to appear after the video closes.
  Frames(2);
  ASSERT_TRUE(PopupShown(S::CONGRATS_POPUP));
  Find<CongratsPopup>().giveReward();
  // The gold is paid by the popup and not by the video: 10 and 50 make 60.
  EXPECT_EQ(Saved().PlayerGold, 60);
}
// The comparisons are strict, so rectangles that only touch do not overlap: one from 0 to 10 and
// one starting at 10 are clear of each other.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(MainMenuManagerTest, ThePriceCaptionsOfThePopupsKeepClearOfTheirCoins) {
  LoadMenu();
  Canvas* canvas = menu().subMenusList[0]->GetComponentInParent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  int captions = 0;
  for (const auto& popup : menu().subMenusList) {
    SCOPED_TRACE(popup->name);
    popup->SetActive(true);  // only shown widgets are laid out
    // Positions exist only after a layout, so one is made here at a fixed screen size before any
    // rectangle is read.
    canvas->Layout(1280, 720);
    std::vector<RectTransform*> coins;
    // Hidden children are included, and captions are compared only with coins of the same popup.
    for (RectTransform* r : popup->GetComponentsInChildren<RectTransform>(true))
      if (r->gameObject().name == "Coin") coins.push_back(r);
    for (Text* caption : popup->GetComponentsInChildren<Text>(true)) {
      if (!caption->gameObject().name.ends_with("Caption")) continue;
      ++captions;
      const ScreenRect& c = caption->gameObject().GetComponent<RectTransform>()->rect();
      for (const RectTransform* coin : coins)
        EXPECT_FALSE(Overlap(c, coin->rect())) << "'" << caption->text << "' runs under a coin";
    }
    // Hidden again so that the next popup is laid out by itself.
    popup->SetActive(false);
  }
  // Captions are found by their object names. Without this count, renamed objects would let the
  // test pass with nothing compared.
  EXPECT_GE(captions, 4) << "the car, upgrade, arena and out-of-coins popups";
}
}  // namespace
