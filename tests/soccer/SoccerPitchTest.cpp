// A played soccer match keeps the ball in play: in both ball variants, on the
// busiest level, the ball never leaves the arena and never sits in a corner
// for long while the built-in driver and the AI cars play it; a ball left
// against a wall or in a corner rolls back out by itself, and one left lying
// in open play hops back into the game.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RuntimeFixture.h"
#include "match/LevelsManager.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/Scenes.h"
#include "scenes/SoccerArena.h"
#include "soccer/Ball.h"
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

TEST_F(SoccerPitchTest, ABallAgainstAWallOrInACornerRollsBackIntoPlay) {
  constexpr float HX = SoccerArena::kHalfWidth, HZ = SoccerArena::kHalfLength;
  constexpr float kBallRadius = 1.2f;
  struct Case {
    const char* where;
    Vector3 at;
  };
  const Case cases[] = {
      {"against a side wall", {HX - kBallRadius, kBallRadius, 10}},
      {"against an end wall beside the goal", {-25, kBallRadius, HZ - kBallRadius}},
      {"in a corner, against its cut", {HX - 4, kBallRadius, -(HZ - 4)}},
      {"deep in a corner", {-(HX - 2), kBallRadius, HZ - 6}},
  };
  MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE;
  MConstants::CurrentLevelNumber = 1;
  RegisterScenes();
  ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
  RunGameSeconds(0.1);  // the match waits on its mission panel: the AI cars stand still
  GameObject& ball = *LevelsManager::instance->RocketBall;
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  body.SetIsKinematic(false);
  const auto toWall = [](Vector3 p) { return std::min(HX - std::fabs(p.x), HZ - std::fabs(p.z)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ball.transform().SetPosition(c.at);
    body.SetVelocity(Vector3::zero());
    body.SetAngularVelocity(Vector3::zero());
    RunGameSeconds(6.0);
    const Vector3 now = ball.transform().position();
    EXPECT_GT(toWall(now), 3.0f) << "at " << now.x << ", " << now.z;
  }

  // Left lying in open play, it hops back into the game before it has lain ten seconds.
  const Vector3 lying{20, kBallRadius, 30};
  ball.transform().SetPosition(lying);
  body.SetVelocity(Vector3::zero());
  body.SetAngularVelocity(Vector3::zero());
  RunGameSeconds(Ball::kStallSeconds - 0.5);
  EXPECT_LT(Vector3::Distance(ball.transform().position(), lying), 0.1f) << "still lying";
  RunGameSeconds(2.0);
  EXPECT_GT(Vector3::Distance(ball.transform().position(), lying), 2.0f) << "back in the game";
  EXPECT_LT(ball.transform().position().magnitude(), lying.magnitude()) << "towards the middle";
}
}  // namespace
