// A played soccer match keeps the ball in play: in both ball variants, on the
// busiest level, the ball never leaves the arena and never sits in a corner
// for long while the built-in driver and the AI cars play it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RuntimeFixture.h"
#include "match/LevelsManager.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "scenes/Scenes.h"
#include "scenes/SoccerArena.h"
#include "state/MConstants.h"

namespace {
class SoccerPitchTest : public RuntimeFixture {
 protected:
  void TearDown() override {
    SetMatchAutopilot(false);
    MConstants::ResetToInitialValues();
    RuntimeFixture::TearDown();
  }
};

TEST_F(SoccerPitchTest, TheBallStaysInPlayAndOutOfTheCorners) {
  std::string error;
  ASSERT_TRUE(LoadMatchLevels(error)) << error;
  for (auto variant : {MConstants::SOCCER_MODE::MAGNET, MConstants::SOCCER_MODE::NON_MAGNET}) {
    SCOPED_TRACE(variant == MConstants::SOCCER_MODE::MAGNET ? "magnet" : "plain");
    Runtime::Get().Reset();
    Random::InitState(3);
    MConstants::ResetToInitialValues();
    MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE;
    MConstants::CurrentLevelNumber = 13;
    MConstants::MagnetMode = variant;
    RegisterScenes();
    SetMatchAutopilot(true);
    ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));

    float cornerSeconds = 0.0f;
    for (int half = 0; half < 240; ++half) {
      RunGameSeconds(0.5);
      const GameObject* ball = LevelsManager::instance->RocketBall.get();
      ASSERT_TRUE(ball);
      const Vector3 at = ball->transform().position();
      ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
      EXPECT_LT(std::fabs(at.x), SoccerArena::kHalfWidth) << "at " << half * 0.5f << " s";
      EXPECT_LT(std::fabs(at.z), SoccerArena::kHalfLength + SoccerArena::kGoalDepth) << "at " << half * 0.5f << " s";
      EXPECT_GT(at.y, 0.0f) << "through the floor at " << half * 0.5f << " s";
      if (std::fabs(at.x) > SoccerArena::kHalfWidth - 10 && std::fabs(at.z) > SoccerArena::kHalfLength - 10)
        cornerSeconds += 0.5f;
    }
    // Missiles blow cars out of play for a while, so the ball may wait a little longer for one.
    EXPECT_LT(cornerSeconds, 20.0f) << "two minutes of play, at most a few seconds in the corners";
  }
}
}  // namespace
