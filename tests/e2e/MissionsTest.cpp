// Whole seeded missions driven by the built-in driver, each played until its
// results screen opens: a checkpoint race won on the clock, a lap race that
// ends the moment its first car finishes, a destroy mission won
// with missile hits among its blows, and a survival mission won when the
// clock runs out. Each ends with the summary line a headless run prints, and
// the HUD's mission guide has told the player what was left all along.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "GameApp.h"
#include "MatchScene.h"
#include "RuntimeFixture.h"
#include "match/CheckPoint.h"
#include "match/GameOverMenuManager.h"
#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "match/MissionGuide.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
class MissionsTest : public RuntimeFixture {
 protected:
  void TearDown() override {
    SetMatchAutopilot(false);
    SetMatchStartsItself(false);
    MConstants::ResetToInitialValues();
    RuntimeFixture::TearDown();
  }

  /// Plays level `number` with the built-in driver until the results open
  /// (or `limit` game seconds); `watch` looks at the match after every frame.
  void Play(int number, float limit, const std::function<void()>& watch = {},
            MConstants::GAME_MODES mode = MConstants::GAME_MODES::LEVEL, bool autopilot = true) {
    Random::InitState(1);
    MConstants::CurrentGameMode = mode;
    MConstants::CurrentLevelNumber = number;
    ASSERT_TRUE(StartMatchScene(autopilot));
    const std::vector<MissionGuide*> guides = GameObject::FindObjectsOfType<MissionGuide>();
    ASSERT_EQ(guides.size(), 1u);
    for (frames = 0; frames < limit * 60 && !Results(); ++frames) {
      Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
      guideLines.insert(guides[0]->label->text);
      if (watch) watch();
    }
    ASSERT_TRUE(Results()) << "no result after " << limit << " s";
    summary = GameApp::SummaryJson(frames, 0.0);
  }
  static bool Results() { return HudMenuManager::instance && HudMenuManager::instance->isResultsShown(); }
  bool Says(const std::string& part) const { return summary.find(part) != std::string::npos; }
  /// The mission guide showed a line starting with `start`.
  bool Guided(const std::string& start) const {
    return std::any_of(guideLines.begin(), guideLines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }

  int frames = 0;
  std::string summary;
  /// Every line the HUD's mission guide showed.
  std::set<std::string> guideLines;
};

TEST_F(MissionsTest, ACheckpointRaceIsWonBeforeItsTimeRunsOut) {
  Play(3, 100.0f);
  const Level& level = *LevelsManager::instance->CurrentLevel();
  const float limit = level.time;
  EXPECT_TRUE(MConstants::isPlayerWin);
  EXPECT_FALSE(MConstants::isTimeOver);
  EXPECT_LT(Time::timeSinceLevelLoad(), limit);
  const auto gates = level.gameObject().GetComponentsInChildren<CheckPoint>(true);
  EXPECT_FALSE(gates.empty());
  for (const CheckPoint* gate : gates)
    EXPECT_FALSE(gate->gameObject().activeSelf()) << gate->gameObject().name << " was passed";
  EXPECT_TRUE(Says("\"outcome\":\"won\"")) << summary;
  EXPECT_TRUE(Says("\"kills\":0")) << summary;
  const std::string all = std::to_string(gates.size());
  EXPECT_TRUE(Guided("GATES 0/" + all) && Guided("GATES " + all + "/" + all)) << "the HUD counts the gates";
}

TEST_F(MissionsTest, ALapRaceEndsTheMomentItsFirstCarFinishes) {
  Play(6, 200.0f);
  const LevelsManager& levels = *LevelsManager::instance;
  const HudMenuManager& hud = *HudMenuManager::instance;
  if (MConstants::isPlayerWin) {
    EXPECT_EQ(levels.PlayerLaps, levels.currentLevelsNumbersOfLaps + 1);
    EXPECT_EQ(levels.PlayerPosition, 1);
    EXPECT_EQ(hud.endReason(), MatchEndReason::RaceWon);
    EXPECT_TRUE(Says("\"outcome\":\"won\"")) << summary;
  } else {
    // Lost on the rival's last crossing, with the player still out on the track.
    EXPECT_EQ(levels.totalVehicleReachedBeforePlayer, 1);
    EXPECT_LE(levels.PlayerLaps, levels.currentLevelsNumbersOfLaps);
    EXPECT_EQ(hud.endReason(), MatchEndReason::RivalFinishedFirst);
    float firstFinish = 1e9f;
    for (const TavikSmartAICar* car : GameObject::FindObjectsOfType<TavikSmartAICar>())
      if (car->raceFinished()) firstFinish = std::min(firstFinish, car->endTime);
    EXPECT_NEAR(Time::time(), firstFinish, 0.05f) << "the results came at once";
    EXPECT_TRUE(Says("\"outcome\":\"lost\"")) << summary;
  }
  EXPECT_TRUE(Says("\"kills\":" + std::to_string(HudMenuManager::instance->TotalEnemiesKilled))) << summary;
  EXPECT_TRUE(Guided("LAP 1/3   PLACE ")) << "the HUD shows the lap and the place";
  if (MConstants::isPlayerWin) {
    EXPECT_TRUE(Guided("LAP 3/3   PLACE 1/3"));
  }
}

TEST_F(MissionsTest, ADestroyMissionIsWonWithMissileHitsAmongItsBlows) {
  // A missile takes most of a car's health at once; a ram a third of it.
  constexpr float kMissileHit = 80.0f;
  std::map<const TavikSmartAICar*, float> health;
  int missileHits = 0;
  Play(2, 200.0f, [&] {
    for (const TavikSmartAICar* car : GameObject::FindObjectsOfType<TavikSmartAICar>(true)) {
      auto [at, fresh] = health.try_emplace(car, car->HP);
      if (!fresh && at->second - car->HP >= kMissileHit) ++missileHits;
      at->second = car->HP;
    }
  });
  EXPECT_TRUE(MConstants::isPlayerWin);
  EXPECT_GE(missileHits, 1);
  EXPECT_EQ(HudMenuManager::instance->TotalEnemiesKilled, HudMenuManager::TotalEnemiesToKill);
  EXPECT_TRUE(Says("\"outcome\":\"won\"")) << summary;
  EXPECT_TRUE(Says("\"kills\":" + std::to_string(HudMenuManager::TotalEnemiesToKill))) << summary;
  EXPECT_TRUE(Guided("CARS TO DESTROY " + std::to_string(HudMenuManager::TotalEnemiesToKill)) &&
              Guided("CARS TO DESTROY 0"));
}

TEST_F(MissionsTest, ASurvivalMissionIsWonWhenTheClockRunsOut) {
  Play(5, 80.0f);
  EXPECT_TRUE(MConstants::isPlayerWin);
  EXPECT_GT(HudMenuManager::instance->currentHealth, 0.0f);
  EXPECT_TRUE(Says("\"outcome\":\"won\"")) << summary;
  EXPECT_TRUE(Says("\"game_time\":60.000")) << summary;
  EXPECT_TRUE(Guided("SURVIVE 1:00") && Guided("SURVIVE 0:00")) << "the HUD counts the time to survive down";
  EXPECT_TRUE(Says("\"kills\":" + std::to_string(HudMenuManager::instance->TotalEnemiesKilled))) << summary;
}

TEST_F(MissionsTest, TheResultsOfALostMatchSayWhatWasMissing) {
  const auto gatesOf = [] {
    return std::to_string(LevelsManager::instance->CurrentLevel()->gameObject().GetComponentsInChildren<CheckPoint>(true).size());
  };
  struct Case {
    MConstants::GAME_MODES mode;
    int level;
    std::function<std::string()> reason;
  } cases[] = {
      {MConstants::GAME_MODES::LEVEL, 3, [&] { return "Time is up: " + gatesOf() + " gates still to pass"; }},
      {MConstants::GAME_MODES::SOCCER_MODE, 1, [] { return std::string("Time is up: 1 goal still to score\nYOU 0 : "); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Runtime::Get().Reset();
    Play(c.level, 400.0f, {}, c.mode, false);  // nobody drives
    EXPECT_FALSE(MConstants::isPlayerWin);
    const auto screens = GameObject::FindObjectsOfType<GameOverMenuManager>();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->reasonText->text.rfind(c.reason(), 0), 0u) << screens[0]->reasonText->text;
  }
}
}  // namespace
