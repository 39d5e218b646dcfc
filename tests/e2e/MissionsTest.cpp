// Whole seeded missions driven by the built-in driver, each played until its
// results screen opens: a checkpoint race won on the clock, a lap race that
// ends the moment its first car finishes, a destroy mission won
// with missile hits among its blows, and a survival mission won when the
// clock runs out. Each ends with the summary line a headless run prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "GameApp.h"
#include "MatchScene.h"
#include "RuntimeFixture.h"
#include "match/CheckPoint.h"
#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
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
    MConstants::ResetToInitialValues();
    RuntimeFixture::TearDown();
  }

  /// Plays level `number` with the built-in driver until the results open
  /// (or `limit` game seconds); `watch` looks at the match after every frame.
  void Play(int number, float limit, const std::function<void()>& watch = {}) {
    Random::InitState(1);
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    MConstants::CurrentLevelNumber = number;
    ASSERT_TRUE(StartMatchScene());
    for (frames = 0; frames < limit * 60 && !Results(); ++frames) {
      Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
      if (watch) watch();
    }
    ASSERT_TRUE(Results()) << "no result after " << limit << " s";
    summary = GameApp::SummaryJson(frames, 0.0);
  }
  static bool Results() { return HudMenuManager::instance && HudMenuManager::instance->isResultsShown(); }
  bool Says(const std::string& part) const { return summary.find(part) != std::string::npos; }

  int frames = 0;
  std::string summary;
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
}

TEST_F(MissionsTest, ASurvivalMissionIsWonWhenTheClockRunsOut) {
  Play(5, 80.0f);
  EXPECT_TRUE(MConstants::isPlayerWin);
  EXPECT_GT(HudMenuManager::instance->currentHealth, 0.0f);
  EXPECT_TRUE(Says("\"outcome\":\"won\"")) << summary;
  EXPECT_TRUE(Says("\"game_time\":60.000")) << summary;
  EXPECT_TRUE(Says("\"kills\":" + std::to_string(HudMenuManager::instance->TotalEnemiesKilled))) << summary;
}
}  // namespace
