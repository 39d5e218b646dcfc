// The results screen on its own, with the profile controller: what a match
// pays, records and unlocks, the paid skip, the rate prompt and the reloads.
#include <gtest/gtest.h>

#include <limits>

#include "FileBytes.h"
#include "RuntimeFixture.h"
#include "match/GameOverMenuManager.h"
#include "menus/MainMenuManager.h"
#include "platform/core/SceneManager.h"
#include "platform/nrbf/Reader.h"
#include "scenes/ProfileTemplate.h"
#include "platform/ui/Button.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"

namespace {
using Mode = MConstants::GAME_MODES;

// Opens the results screen without a match around it and checks what it does to the profile, the
// level globals and its own panels. A test first edits the profile, then Open sets the outcome of
// the match and activates the screen, which triggers the payout, the unlocks and the choice of
// panels. Results are read either from memory through profile() or from disk through Saved().
// Tables of cases call NextMatch between rows, which swaps in a new screen and a fresh profile.
class GameOverMenuManagerTest : public RuntimeFixture {
 protected:
  // The profile controller comes before the screen, because the screen and the helpers below work
  // on its profile. The two scenes have empty builders: a load must succeed but needs no content.
  void SetUp() override {
    RuntimeFixture::SetUp();
    MConstants::ResetToInitialValues();
    CreatePlayerDataController();
    BuildScreen();
    // The scene loads of Retry and Continue need scenes to load.
    SceneManager::Register(SceneNames::Stadium, [] {});
    SceneManager::Register(SceneNames::UIScene, [] {});
  }
  // The level globals and isGoToGrage are static and would otherwise carry one test's values into
  // the next.
  void TearDown() override {
    RuntimeFixture::TearDown();
    MConstants::ResetToInitialValues();
    MainMenuManager::isGoToGrage = false;
  }

  void BuildScreen() {
    GameObject& screen = GameObject::Create("GameOverMenu");
    // Built inactive, so the manager does not open before a test has prepared the profile and Open
    // has set the outcome.
    screen.SetActive(false);
    results = &screen.AddComponent<GameOverMenuManager>();
    // NextMatch calls this again; without the clear, the indices would still point at the parts of
    // the destroyed screen.
    parts.clear();
    for (const char* name : {"WinUI", "FailUI", "SkipUI", "skipButton", "RateUsUI"}) {
      GameObject& part = GameObject::Create(name, &screen.transform());
      // The parts start hidden, so one found active later was shown by the manager.
      part.SetActive(false);
      parts.push_back(part);
    }
    // This order fixes the numbers used with Active(): 0 win, 1 fail, 2 skip panel, 3 skip button,
    // 4 rate prompt.
    results->WinUI = parts[0];
    results->FailUI = parts[1];
    results->SkipUI = parts[2];
    results->skipButton = parts[3];
    results->RateUsUI = parts[4];
  }
  /// A new screen for the next match, with a fresh profile.
  void NextMatch() {
    Destroy(results->gameObject());
    Frames(1);  // also runs a reload the last match asked for
    // Replaces the profile in memory; the file keeps the last match's data until something saves
    // again.
    profile() = PlayerDataSerializeable{};
    BuildScreen();
  }

  /// Ends a match of `mode` at `level` with `won` and opens the results.
  void Open(Mode mode, int level, bool won) {
    // The three globals must be in place before the activation, since the screen reads the outcome
    // as it opens.
    MConstants::CurrentGameMode = mode;
    MConstants::CurrentLevelNumber = level;
    MConstants::isPlayerWin = won;
    results->gameObject().SetActive(true);
  }
  // Returns a reference, so tests change the live profile through it.
  static PlayerDataSerializeable& profile() { return PlayerDataController::Instance->playerData; }
  // Decodes the file on disk afresh, so a value seen here has really been saved and not just
  // changed in memory.
  PlayerDataSerializeable Saved() const {
    return PlayerDataSerializeable::Layout().FromValue(nrbf::Reader::Read(ReadBytes(dataDir / "GameState.Gd")));
  }
  bool Active(int part) const { return parts[part]->activeSelf(); }

  GameOverMenuManager* results = nullptr;
  std::vector<Handle<GameObject>> parts;
};

TEST_F(GameOverMenuManagerTest, AMatchPaysOnceEvenWhenTheScreenOpensAgain) {
  // A copy, not a reference: it has to keep the amounts from before the payout.
  const PlayerDataSerializeable before = profile();
  Open(Mode::SOCCER_MODE, 1, true);
  const int gold = results->goldPaid(), cash = results->cashPaid(), xp = results->experiencePaid();
  EXPECT_GE(gold, 100);
  EXPECT_LT(gold, 150);
  EXPECT_GE(cash, 500);
  EXPECT_LT(cash, 1000);
  EXPECT_GE(xp, 200);
  EXPECT_LT(xp, 300);
  // Closing and opening the screen again must not pay a second time. The saved totals below equal
  // the old ones plus exactly one payment.
  results->gameObject().SetActive(false);
  results->gameObject().SetActive(true);
  const PlayerDataSerializeable saved = Saved();
  EXPECT_EQ(saved.PlayerGold, before.PlayerGold + gold);
  EXPECT_EQ(saved.PlayerCash, before.PlayerCash + cash);
  EXPECT_EQ(saved.xpoints, before.xpoints + xp);
  EXPECT_TRUE(Active(0));
  EXPECT_FALSE(Active(1));
}

TEST_F(GameOverMenuManagerTest, SavedNumbersAtTheirLargestStayThereInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // A win pays at least 100 gold and 200 experience, so room for 50 and for 1 is certain to be
  // exceeded whatever amounts are drawn. The sums must stop at the largest int, because signed
  // overflow is undefined.
  profile().PlayerGold = kMax - 50;
  profile().PlayerCash = kMax;
  profile().xpoints = kMax - 1;
  profile().currentSelectLevel = kMax;  // a hand-edited save
  Open(Mode::LEVEL, 1, true);
  const PlayerDataSerializeable saved = Saved();
  EXPECT_EQ(saved.PlayerGold, kMax);
  EXPECT_EQ(saved.PlayerCash, kMax);
  EXPECT_EQ(saved.xpoints, kMax);
  // The unlock still works beside the damaged selection: a fresh profile has level 1 open, and
  // winning it opens 2. The selection falls back to the highest level there is.
  EXPECT_EQ(saved.LastUnlockedLevel, 2);
  EXPECT_EQ(saved.currentSelectLevel, MConstants::MaxLevelNumbers);
}

TEST_F(GameOverMenuManagerTest, StarsAreRecordedOnAWinOnlyAtTheLevelPlayedAndNeverLowered) {
  struct Case {
    Mode mode;
    int level;
    bool won;
    int before;
    int after;
  } cases[] = {
      {Mode::LEVEL, 3, true, 0, 1},         // a win without a clock earns one star
      {Mode::LEVEL, 3, true, 3, 3},         // never lowered
      {Mode::LEVEL, 3, false, 0, 0},        // a loss records nothing
      {Mode::SOCCER_MODE, 3, true, 0, 1},   // soccer levels share the list
      {Mode::FREE, 3, true, 0, 0},          // free drive has no level
  };
  for (const Case& c : cases) {
    NextMatch();
    // The list counts from zero, so index 2 belongs to level 3. Index 6 belongs to level 7, the
    // selected one, and must stay untouched.
    profile().StarsList[2] = c.before;
    profile().currentSelectLevel = 7;  // the selection is not the level played
    Open(c.mode, c.level, c.won);
    EXPECT_EQ(profile().StarsList[2], c.after) << static_cast<int>(c.mode) << " " << c.won << " " << c.before;
    EXPECT_EQ(profile().StarsList[6], 0);
  }
}

TEST_F(GameOverMenuManagerTest, AFrontierWinUnlocksTheNextLevelOfItsModeUpToTheLast) {
  struct Case {
    Mode mode;
    int level, frontier;
    // Expected values of both lists after the win. The list of the mode not played stays at 1, its
    // value in a fresh profile, so a win credited to the wrong mode shows up.
    int levelFrontier, soccerFrontier;
  } cases[] = {
      {Mode::LEVEL, 4, 4, 5, 1},
      {Mode::LEVEL, 2, 4, 4, 1},  // below the frontier: nothing
      {Mode::SOCCER_MODE, 4, 4, 1, 5},
      {Mode::LEVEL, 15, 15, 15, 1},  // the last level stays the last
  };
  for (const Case& c : cases) {
    NextMatch();
    (c.mode == Mode::LEVEL ? profile().LastUnlockedLevel : profile().LastUnlockedRaceModeLevel) = c.frontier;
    Open(c.mode, c.level, true);
    EXPECT_EQ(Saved().LastUnlockedLevel, c.levelFrontier) << c.level;
    EXPECT_EQ(Saved().LastUnlockedRaceModeLevel, c.soccerFrontier) << c.level;
  }
}

TEST_F(GameOverMenuManagerTest, TheRatePromptComesWithASelectionThatIsAMultipleOfThreeAndNeverShowsIsSaved) {
  // Winning level 2 at the frontier moves the selection from 2 to 3, and 3 is the multiple of
  // three that brings the prompt.
  profile().LastUnlockedLevel = 2;
  profile().currentSelectLevel = 2;
  Open(Mode::LEVEL, 2, true);
  EXPECT_TRUE(Active(4));
  results->NeverShoRateUS();
  EXPECT_FALSE(Active(4));
  EXPECT_TRUE(Saved().isRateUSDone) << "saved at once: the menu scene reads the file again";
}

TEST_F(GameOverMenuManagerTest, TheSkipIsOfferedAfterAFrontierLossWithEnoughGoldAndSavesItsUnlockWithItsPrice) {
  struct Case {
    Mode mode;
    int gold;
    int level;
    bool won;
    bool offered;
  } cases[] = {
      {Mode::LEVEL, 500, 3, false, true},      {Mode::LEVEL, 499, 3, false, false},
      {Mode::LEVEL, 500, 2, false, false},     {Mode::LEVEL, 900, 3, true, false},
      {Mode::FREE, 900, 3, false, false},      {Mode::SOCCER_MODE, 900, 3, false, true},
  };
  for (const Case& c : cases) {
    NextMatch();
    // Set before the screen opens, since that is when the offer is decided. 500 is exactly the
    // price and is enough, while 499 is one short.
    profile().PlayerGold = c.gold;
    profile().LastUnlockedLevel = profile().LastUnlockedRaceModeLevel = 3;
    Open(c.mode, c.level, c.won);
    EXPECT_EQ(Active(3), c.offered) << static_cast<int>(c.mode) << " " << c.gold << " " << c.level;
    // The handlers are called even where the button is hidden, so a refused skip has to be refused
    // by the handlers too and not just by the missing button.
    results->skipButtonClick();
    results->skipLevelYesClick();
    results->skipLevelYesClick();  // a second confirm spends nothing
    const PlayerDataSerializeable saved = Saved();
    // Whatever the match itself paid is added, then the price is taken off at most once. In the
    // first row, 500 gold minus the price leaves just that payout.
    EXPECT_EQ(saved.PlayerGold, c.gold + results->goldPaid() - (c.offered ? 500 : 0));
    if (!c.offered) continue;
    const bool soccer = c.mode == Mode::SOCCER_MODE;
    EXPECT_EQ(soccer ? saved.LastUnlockedRaceModeLevel : saved.LastUnlockedLevel, 4);
    EXPECT_EQ(soccer ? saved.LastUnlockedLevel : saved.LastUnlockedRaceModeLevel, 3) << "the other mode is untouched";
    EXPECT_EQ(soccer ? saved.currentSelectRaceModeLevel : saved.currentSelectLevel, 4);
    // The level to play moves along with the unlock, so the next start goes to the level just
    // bought.
    EXPECT_EQ(MConstants::CurrentLevelNumber, 4);
    EXPECT_FALSE(Active(2));
  }
}

TEST_F(GameOverMenuManagerTest, NoSkipOnTheLastLevel) {
  // Gold and a frontier loss would both allow the skip, which leaves the last level as the one
  // reason to refuse it.
  profile().PlayerGold = 5000;
  profile().LastUnlockedLevel = 15;
  Open(Mode::LEVEL, 15, false);
  EXPECT_FALSE(Active(3));
  results->skipLevelYesClick();
  EXPECT_EQ(profile().LastUnlockedLevel, 15);
  EXPECT_EQ(profile().PlayerGold, 5000);
}

TEST_F(GameOverMenuManagerTest, NextLevelStaysAtTheFrontierRetryClampsAndContinueGoesToTheGarage) {
  profile().LastUnlockedLevel = 4;
  // A loss unlocks nothing, so the frontier stays at 4 and NextLevel has nowhere further to go.
  Open(Mode::LEVEL, 4, false);
  results->NextLevel();
  EXPECT_EQ(MConstants::CurrentLevelNumber, 4) << "at the highest unlocked level it replays it";
  MConstants::CurrentLevelNumber = 2;
  results->NextLevel();
  EXPECT_EQ(MConstants::CurrentLevelNumber, 3);
  MConstants::CurrentLevelNumber = 20;
  results->Retry();
  EXPECT_EQ(MConstants::CurrentLevelNumber, 15);
  // The flag is set at once, but the scene changes in the following frame. Retry had asked for a
  // load in the same frame, and the scene Continue wants is the one that ends up active.
  results->Continue();
  EXPECT_TRUE(MainMenuManager::isGoToGrage);
  Frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), SceneNames::UIScene);
}

TEST_F(GameOverMenuManagerTest, TheKeysStartOnNextLevelAfterAWinAndOnRetryAfterALoss) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    // Both buttons are children of the screen, so NextMatch destroys them with it. The references
    // must not be used after that call, and the next pass makes new ones.
    Button& retry = GameObject::Create("RETRY", &results->transform()).AddComponent<Button>();
    Button& next = GameObject::Create("NEXT LEVEL", &results->transform()).AddComponent<Button>();
    next.defaultFocus = true;  // as the green button starts out
    results->retryButton = retry;
    results->nextLevelButton = next;
    Open(Mode::LEVEL, 2, won);
    EXPECT_EQ(retry.defaultFocus, !won);
    EXPECT_EQ(next.defaultFocus, won);
    NextMatch();
  }
}

TEST_F(GameOverMenuManagerTest, FloatToTimeFillsEachPattern) {
  // 75.5 is 1 minute, 15 seconds and 5 tenths. "00.0" leaves the minutes out and still joins its
  // parts with a colon, giving "15:5". A pattern that is not known gives "error". The fractions
  // used are exact in binary, so no rounding blurs the last digit.
  struct Case {
    float t;
    const char* format;
    const char* text;
  } cases[] = {{75.5f, "#0:00.0", "1:15.5"}, {75.5f, "00.0", "15:5"},      {75.5f, "0.00", "error"},
               {75.25f, "0:00.00", "1:15.25"}, {605.0f, "#00:00", "10:05"}, {5.125f, "#00.000", "05:125"}};
  for (const Case& c : cases) EXPECT_EQ(GameOverMenuManager::FloatToTime(c.t, c.format), c.text) << c.format;
}
}  // namespace
