// The level grid and the arenas of the real menu scene: playable, next and
// locked levels per mode, the unlock popup, the stars, and arenas bought once.
#include <gtest/gtest.h>

#include <limits>

#include "MenuSceneFixture.h"
#include "menus/EnviornmentSelectionMenu.h"
#include "menus/EnvironmentLockController.h"
#include "menus/LevelSelectionMenuManager.h"
#include "menus/LevelUIController.h"
#include "menus/ModeSelectionMenu.h"

namespace {
using S = SubMenuNames;

// Opens the level grid of the real menu scene through the mode menu and reads a level's state from
// which parts of its button are active.
class LevelSelectionMenuManagerTest : public MenuSceneFixture {
 protected:
  // Goes through SelectMode because the mode chosen there decides which frontier and which
  // selection of the profile the grid shows.
  LevelSelectionMenuManager& OpenGrid(int mode) {
    Find<ModeSelectionMenu>().SelectMode(mode);
    return Find<LevelSelectionMenuManager>();
  }
  // Levels count from 1 and the list from 0, so level 1 is entry 0 and a level below 1 must not be
  // passed.
  static LevelUIController& Button(LevelSelectionMenuManager& grid, int level) { return *grid.levelsList[level - 1]; }
  enum class Face { Playable, Current, Next, Locked };
  // The order of the checks matters: a level counts as Current even if its ordinary button is
  // active too. Only when neither button is active does freeLockedImage tell the next level from a
  // locked one.
  static Face FaceOf(LevelUIController& b) {
    if (b.levelButtonCurrent->gameObject().activeSelf()) return Face::Current;
    if (b.levelButton->gameObject().activeSelf()) return Face::Playable;
    return b.freeLockedImage->activeSelf() ? Face::Next : Face::Locked;
  }
};

TEST_F(LevelSelectionMenuManagerTest, EachModeShowsItsOwnFrontierAndSelection) {
  // Both modes get the same frontier, 4, but different selections, 2 and 3, so a grid that read
  // the other mode's selection would be noticed.
  LoadMenuWith([](PlayerDataSerializeable& p) {
    p.LastUnlockedLevel = 4;
    p.currentSelectLevel = 2;
    p.LastUnlockedRaceModeLevel = 4;
    p.currentSelectRaceModeLevel = 3;
    p.StarsList[1] = 2;
  });
  LevelSelectionMenuManager& grid = OpenGrid(ModeSelectionMenu::kLevel);
  EXPECT_EQ(MConstants::CurrentLevelNumber, 2);
  // With 4 as the last unlocked level and 2 selected, levels 1, 3 and 4 are playable, 2 is
  // current, 5 is next and 6 is locked.
  const Face levelFaces[] = {Face::Playable, Face::Current, Face::Playable, Face::Playable, Face::Next, Face::Locked};
  for (int level = 1; level <= 6; ++level) EXPECT_EQ(FaceOf(Button(grid, level)), levelFaces[level - 1]) << level;
  // StarsList[1] belongs to level 2 and holds 2, so the first two images carry the earned sprite
  // and the third a different one.
  const Sprite* earned = Button(grid, 2).starsSpriteList[0];
  EXPECT_EQ(Button(grid, 2).starsList[0]->sprite, earned);
  EXPECT_EQ(Button(grid, 2).starsList[1]->sprite, earned);
  EXPECT_NE(Button(grid, 2).starsList[2]->sprite, earned);
  EXPECT_EQ(Button(grid, 2).levelNoText->text, "2");

  menu().handleBackMenu();
  OpenGrid(ModeSelectionMenu::kSoccer);
  EXPECT_EQ(MConstants::CurrentLevelNumber, 3) << "soccer mode never starts on the level-mode selection";
  EXPECT_EQ(FaceOf(Button(grid, 3)), Face::Current);
  EXPECT_EQ(FaceOf(Button(grid, 5)), Face::Locked) << "soccer mode has no next-level marker";
  // The soccer frontier is 4, so level 5 is the one that can be unlocked although it looks locked,
  // while level 6 is two beyond it.
  grid.onLevelClick(&Button(grid, 5));
  EXPECT_TRUE(PopupShown(S::LEVEL_UNLOCK_POPUP)) << "yet its next level opens the unlock popup";
  menu().CloseSubMenu();
  grid.onLevelClick(&Button(grid, 6));
  EXPECT_EQ(PopupsShown(), 0) << "a level beyond the next does nothing";
}

TEST_F(LevelSelectionMenuManagerTest, ASelectionFromTheFileOutsideTheLevelsIsBroughtBackInRange) {
  // 0 and -4 lie below the first level, and 16 is just past the last one, 15.
  for (int selection : {0, 16, -4}) {
    LoadMenuWith([&](PlayerDataSerializeable& p) { p.currentSelectRaceModeLevel = selection; });
    OpenGrid(ModeSelectionMenu::kSoccer);
    EXPECT_GE(MConstants::CurrentLevelNumber, 1) << selection;
    EXPECT_LE(MConstants::CurrentLevelNumber, 15) << selection;
  }
}

TEST_F(LevelSelectionMenuManagerTest, UnlockingOpensOneLevelPerConfirmUpToTheLast) {
  LoadMenuWith([](PlayerDataSerializeable& p) {
    p.LastUnlockedLevel = 5;
    p.currentSelectLevel = 2;
  });
  LevelSelectionMenuManager& grid = OpenGrid(ModeSelectionMenu::kLevel);
  grid.onLevelClick(&Button(grid, 6));
  ASSERT_TRUE(PopupShown(S::LEVEL_UNLOCK_POPUP));
  // One confirm moves both values by one: the frontier from 5 to 6 and the selection from 2 to 3.
  // The selection steps on from where it was and does not jump to the level just opened.
  grid.UnlockLevel();
  EXPECT_FALSE(PopupShown(S::LEVEL_UNLOCK_POPUP)) << "closes on confirm";
  EXPECT_EQ(Saved().LastUnlockedLevel, 6);
  EXPECT_EQ(Saved().currentSelectLevel, 3);
  EXPECT_EQ(MConstants::CurrentLevelNumber, 3);
  EXPECT_EQ(FaceOf(Button(grid, 6)), Face::Playable);
  EXPECT_EQ(FaceOf(Button(grid, 7)), Face::Next);

  // Changed in the live profile, with no reload, so the next confirm starts with both values
  // already at the last level.
  profile().LastUnlockedLevel = 15;
  profile().currentSelectLevel = 15;
  grid.UnlockLevel();
  EXPECT_EQ(profile().LastUnlockedLevel, 15) << "never past the last level";
  EXPECT_EQ(profile().currentSelectLevel, 15);
}

// Adding one to the largest int would overflow, which is undefined for a signed value. The
// selection has to end at 15, the last level, while the frontier still moves from 5 to 6.
TEST_F(LevelSelectionMenuManagerTest, ASelectionAtTheLargestIntStillUnlocksIntoRange) {
  LoadMenuWith([](PlayerDataSerializeable& p) {
    p.LastUnlockedLevel = 5;
    p.currentSelectLevel = std::numeric_limits<int>::max();
  });
  LevelSelectionMenuManager& grid = OpenGrid(ModeSelectionMenu::kLevel);
  grid.UnlockLevel();
  EXPECT_EQ(Saved().LastUnlockedLevel, 6);
  EXPECT_EQ(Saved().currentSelectLevel, 15);
}

TEST_F(LevelSelectionMenuManagerTest, APlayableLevelStartsInArenaOne) {
  LoadMenuWith([](PlayerDataSerializeable& p) { p.LastUnlockedRaceModeLevel = 3; });
  LevelSelectionMenuManager& grid = OpenGrid(ModeSelectionMenu::kSoccer);
  grid.onLevelClick(&Button(grid, 3));
  EXPECT_EQ(profile().currentSelectRaceModeLevel, 3);
  EXPECT_EQ(profile().currentSelectLevel, 1) << "the other mode's selection stays";
  EXPECT_EQ(MConstants::CurrentLevelNumber, 3);
  // Choosing soccer mode had set the environment to 3, so the 1 here comes from the click on the
  // level.
  EXPECT_EQ(profile().CurrentEnvironment, 1);
  EXPECT_TRUE(PopupShown(S::LOADING));
  // The loading popup comes first and the scene changes some frames later.
  Frames(10);
  EXPECT_EQ(SceneManager::activeSceneName(), SceneNames::Stadium);
}

TEST_F(LevelSelectionMenuManagerTest, AnArenaIsBoughtOnceWithGoldOrTheOutOfCoinsPopupOpens) {
  LoadMenuWith([](PlayerDataSerializeable& p) { p.PlayerGold = 2000; });  // arena 2 costs 2000, 3 costs 4000
  OpenGrid(ModeSelectionMenu::kSoccer);
  EnviornmentSelectionMenu& arenas = Find<EnviornmentSelectionMenu>();
  arenas.SelectEnviornMent(3);
  ASSERT_TRUE(PopupShown(S::OUT_OF_CASH));
  EXPECT_FALSE(OutOfCashMenu::isCarBuy);
  // The popup names the shortfall, not the price: 4000 less the 2000 owned.
  EXPECT_EQ(Find<OutOfCashMenu>().requiredCoins->text, "2000");
  arenas.SelectEnviornMent(2);
  ASSERT_TRUE(PopupShown(S::ENV_UNLOCK_POPUP));
  arenas.UnlockEnviornment();
  // The first call has already spent all 2000 gold, so a second charge would show up in the
  // balance, and a second check of the price would put the out-of-coins popup in place of the
  // loading one.
  arenas.UnlockEnviornment();  // bought once
  const PlayerDataSerializeable saved = Saved();
  EXPECT_EQ(saved.PlayerGold, 0);
  EXPECT_FALSE(saved.envioronmentList[1].isLocked);
  EXPECT_TRUE(PopupShown(S::LOADING)) << "and then it plays in it";
  EXPECT_EQ(profile().CurrentEnvironment, 2);
}

TEST_F(LevelSelectionMenuManagerTest, TheArenaMatchesArePlayedInIsMarkedNeverALockedOneAndOnlySoccerHasArenas) {
  struct Case {
    int environment;  // CurrentEnvironment left by the mode choice or a last match
    bool secondOwned;
    int marked;
  } cases[] = {{3, false, 1}, {2, true, 2}, {2, false, 1}, {1, true, 1}};
  for (const Case& c : cases) {
    LoadMenuWith([&](PlayerDataSerializeable& p) { p.envioronmentList[1].isLocked = !c.secondOwned; });
    OpenGrid(ModeSelectionMenu::kSoccer);
    // Set after OpenGrid, because choosing the mode writes CurrentEnvironment itself and would
    // overwrite the case's value.
    profile().CurrentEnvironment = c.environment;
    GameObject& panel = *Find<LevelSelectionMenuManager>().arenaPanel;
    panel.SetActive(false);
    panel.SetActive(true);  // shown again, as on the way back from a match
    // Every arena is compared, so a mark left on a second arena fails just as a missing one does.
    for (EnvironmentLockController* arena : panel.GetComponentsInChildren<EnvironmentLockController>())
      EXPECT_EQ(arena->selectedMark->activeSelf(), arena->EnvironmentId == c.marked)
          << "arena " << arena->EnvironmentId << " with CurrentEnvironment " << c.environment;
  }
  menu().handleBackMenu();
  OpenGrid(ModeSelectionMenu::kLevel);
  EXPECT_FALSE(Find<LevelSelectionMenuManager>().arenaPanel->activeSelf()) << "missions have fields of their own";
}
}  // namespace
