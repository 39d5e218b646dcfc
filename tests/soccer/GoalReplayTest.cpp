// A goal in the match scene: the ball in a goal scores once per replay for
// the side attacking that goal; the replay runs at half speed for two game
// seconds; at its end the ball, the player's car and the AI cars stand at
// their kick-off places, at rest, even when the level has fewer poses than cars.
#include <gtest/gtest.h>

#include <vector>

#include "VectorExpect.h"
#include "platform/anim/SmoothLookAt.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "soccer/Ball.h"
#include "soccer/GoalController.h"
#include "soccer/StoryController.h"
#include "vehicles/MatchSceneFixture.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
class GoalReplayTest : public MatchSceneFixture {
 protected:
  void SetUp() override {
    MatchSceneFixture::SetUp();
    MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE;
    MConstants::CurrentLevelNumber = 2;
    BuildScene();
    ball->AddComponent<::Ball>().rb = ball->GetComponent<Rigidbody>();

    GameObject& replay = GameObject::Create("GoalReplay");
    story = &replay.AddComponent<StoryController>();
    GameObject& camera = GameObject::Create("ReplayCamera", &replay.transform());
    story->camera = camera;
    story->smooth = camera.AddComponent<SmoothLookAt>();
    story->Particles = GameObject::Create("Celebration", &replay.transform());
    story->Particles->SetActive(false);
    hud->goalImage = GameObject::Create("GoalBanner");
    hud->goalImage->SetActive(false);
    hud->goalText = GameObject::Create("Scorer", &hud->goalImage->transform()).AddComponent<Text>();

    opponentGoal = &Goal("OpponentGoal", {0, 2, 60}, false);
    ownGoal = &Goal("OwnGoal", {0, 2, -60}, true);
    Frames(2);
  }

  GameObject& Goal(const std::string& name, Vector3 at, bool playerDefends) {
    GameObject& goal = Box(name, at, {10, 4, 4}, true);
    GoalController& controller = goal.AddComponent<GoalController>();
    controller.isPlayerGoalPost = playerDefends;
    controller.storyController = *story;
    return goal;
  }
  void PutBall(Vector3 at) {
    ball->SetActive(true);
    ball->transform().SetPosition(at);
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero());
  }
  /// AI cars of the team: bare bodies with the AI car component, enough to be placed.
  TavikSmartAICar& AICar(const std::string& name, Vector3 at, bool teamMate) {
    GameObject& car = Box(name, at, {2, 1, 4});
    car.AddComponent<Rigidbody>(RigidbodyDef{.mass = 1000.0f});
    TavikSmartAICar& ai = car.AddComponent<TavikSmartAICar>();
    ai.isPlayerAI = teamMate;
    return ai;
  }
  Level& SoccerLevel() const { return *manager->SoccerModeLevels[1]; }
  GameObject& Pose(const std::string& name, Vector3 at) {
    GameObject& pose = GameObject::Create(name, &SoccerLevel().transform());
    pose.transform().SetPosition(at);
    return pose;
  }

  StoryController* story = nullptr;
  GameObject* opponentGoal = nullptr;
  GameObject* ownGoal = nullptr;
};

TEST_F(GoalReplayTest, AGoalScoresOncePerReplayForTheAttackingSide) {
  const InputSystem input;  // a fresh input state, not added to the frame: the shake request stays to be seen
  PutBall({0, 2, 60});
  Frames(2);
  EXPECT_EQ(hud->playerScore, 1);
  EXPECT_GT(Input::state().rumble.strength, 0.5f) << "a goal shakes the pad";
  EXPECT_TRUE(hud->IsGoalReset);
  EXPECT_TRUE(story->isCameraSwitched);
  EXPECT_FLOAT_EQ(Time::timeScale(), StoryController::kReplayTimeScale);
  EXPECT_TRUE(hud->goalImage->activeSelf());
  EXPECT_EQ(hud->goalText->text, "YOU SCORED   1 : 0") << "the banner tells the score before the labels change";

  PutBall({0, 2, 0});  // bounces out and back in during the replay
  Frames(2);
  PutBall({0, 2, 60});
  Frames(2);
  EXPECT_EQ(hud->playerScore, 1) << "one goal per replay";

  // Two seconds of game time at half speed: four real seconds.
  Frames(4 * 60);
  EXPECT_FALSE(story->isCameraSwitched);
  EXPECT_FALSE(hud->IsGoalReset);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

  PutBall({0, 2, -60});
  Frames(2);
  EXPECT_EQ(hud->opponentScore, 1) << "the ball in the player's own goal counts for the opponents";
  EXPECT_EQ(hud->playerScore, 1);
  EXPECT_EQ(hud->goalText->text, "RIVALS SCORED   1 : 1");
}

TEST_F(GoalReplayTest, KickOffPutsEverythingBackAtRestWithTooFewPoses) {
  std::vector<TavikSmartAICar*> opponents;
  for (int i = 0; i < 4; ++i)
    opponents.push_back(&AICar("Opponent" + std::to_string(i), {30.0f + 6 * i, 0.5f, 0}, false));
  TavikSmartAICar& mate = AICar("TeamMate", {-30, 0.5f, 0}, true);
  const Vector3 poses[] = {{-10, 0.5f, 30}, {0, 0.5f, 30}, {10, 0.5f, 30}};
  for (const Vector3& at : poses) SoccerLevel().enemyResetPositions.push_back(Pose("EnemyPose", at));
  SoccerLevel().playerAIResetPositions.push_back(Pose("MatePose", {0, 0.5f, -30}));
  Frames(2);

  PutBall({0, 2, 60});
  Frames(2);
  ball->GetComponent<Rigidbody>()->SetAngularVelocity({3, 0, 2});
  Frames(4 * 60 + 5);

  for (int i = 0; i < 3; ++i) ExpectNear(opponents[i]->transform().position(), poses[i], 0.3f, "opponent pose in order");
  ExpectNear(mate.transform().position(), {0, 0.5f, -30}, 0.3f);
  const Level& level = SoccerLevel();
  ExpectAtKickOff(ball->transform().position(), level.ballPostion->transform().position(), 0.3f);
  ExpectNear(ball->GetComponent<Rigidbody>()->angularVelocity(), Vector3::zero(), 0.5f, "the ball stops spinning");
  ExpectNear(Player().transform().position(), level.LastKnownPosition->transform().position(), 1.0f);
  EXPECT_TRUE(Logged("no kick-off pose left for Opponent3"));
}
}  // namespace
