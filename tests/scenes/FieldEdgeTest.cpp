// What the match scene holds beyond its levels: the edge of the world under
// every field, where AI cars that fall off are wrecked or spared, and the
// missile packs a level drops at a steady pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "combat/MissileKit.h"
#include "match/HudMenuManager.h"
#include "match/LevelsManager.h"
#include "match/ReadyToGO.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/LevelFile.h"
#include "scenes/ProfileTemplate.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
class FieldEdgeTest : public RuntimeFixture {
 protected:
  void TearDown() override {
    MConstants::ResetToInitialValues();
    RuntimeFixture::TearDown();
  }
  /// A match of `mode`, started as a player would start it.
  static void StartMatch(MConstants::GAME_MODES mode) {
    Random::InitState(Random::kInitialSeed);  // the same spawn points whichever test ran before
    CreatePlayerDataController();
    MConstants::CurrentGameMode = mode;
    RegisterScenes();
    ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
    Frames(1);
    GameObject::FindObjectOfType<ReadyToGO>()->StartGame();
  }
  /// Drops the car through the ground at `at`, falling fast.
  static void Fall(TavikSmartAICar& car, Vector3 at) {
    car.transform().SetPosition(at);
    car.gameObject().GetComponent<Rigidbody>()->SetVelocity({0, -10, 0});
  }
};

TEST_F(FieldEdgeTest, AnAICarThatFallsOffNearItsTargetIsWreckedFartherAwayItIsSpared) {
  StartMatch(MConstants::GAME_MODES::FREE);
  RunGameSeconds(5.0);  // past the countdown: the AI cars drive
  std::vector<TavikSmartAICar*> cars = GameObject::FindObjectsOfType<TavikSmartAICar>();
  ASSERT_GE(cars.size(), 2u);
  // Off the missions' roads the AI chases the ball, whose aim point it measures by.
  const Vector3 ball = LevelsManager::instance->RocketBall->transform().position();
  // One dropped through the ground right under the ball, one far out beyond the walls.
  struct Drop {
    TavikSmartAICar* car;
    Vector3 at;
    bool wrecked;
  } drops[] = {{cars[0], ball + Vector3{0, -4, 0}, true}, {cars[1], {400, -4, 400}, false}};
  for (const Drop& d : drops) Fall(*d.car, d.at);
  const int killsBefore = HudMenuManager::instance->TotalEnemiesKilled;
  RunGameSeconds(1.0);
  for (const Drop& d : drops) EXPECT_EQ(d.car->dead(), d.wrecked) << d.at.x;
  EXPECT_EQ(HudMenuManager::instance->TotalEnemiesKilled, killsBefore + 1) << "the wreck counts as a kill";
}

TEST_F(FieldEdgeTest, InAMissionACarThatFallsOffFarFromThePlayerIsPutBackAtASpawnPoint) {
  // The first mission with AI cars on its roads.
  std::string error;
  const std::optional<LevelSet> levels = LevelFile::Load(LevelFile::DefaultPath(), error);
  ASSERT_TRUE(levels) << error;
  int number = 0;
  for (size_t i = 0; i < levels->Levels.size() && number == 0; ++i)
    for (const EnemyMarkerData& m : levels->Levels[i].enemyMarkers)
      if (m.kind != EnemyMarkerData::Kind::Reserve) number = static_cast<int>(i) + 1;
  ASSERT_GT(number, 0);
  MConstants::CurrentLevelNumber = number;
  StartMatch(MConstants::GAME_MODES::LEVEL);
  RunGameSeconds(2.0);
  std::vector<TavikSmartAICar*> cars = GameObject::FindObjectsOfType<TavikSmartAICar>();
  ASSERT_FALSE(cars.empty());
  Fall(*cars[0], {400, -4, 400});
  RunGameSeconds(1.0);
  EXPECT_FALSE(cars[0]->dead());
  float nearest = 1e9f;
  for (const Handle<GameObject>& point : LevelsManager::instance->SpwanPoints)
    nearest = std::min(nearest, Vector3::Distance(point->transform().position(), cars[0]->transform().position()));
  EXPECT_LT(nearest, 5.0f) << "back on the level, at one of its spawn points";
}

TEST_F(FieldEdgeTest, FreeDriveDropsAMissilePackEveryHalfMinuteAndExplainsTheFirstOnce) {
  StartMatch(MConstants::GAME_MODES::FREE);
  const auto packs = [] { return GameObject::FindObjectsOfType<MissileKit>().size(); };
  RunGameSeconds(29.0);
  EXPECT_EQ(packs(), 0u);
  EXPECT_FALSE(PlayerDataController::Instance->playerData.isMissileTutorialDone);
  RunGameSeconds(1.5);
  EXPECT_EQ(packs(), 1u);
  const HudMenuManager& hud = *HudMenuManager::instance;
  ASSERT_FALSE(hud.MessageText.empty());
  EXPECT_NE(hud.MessageText.back()->text.find("missile pack"), std::string::npos) << hud.MessageText.back()->text;
  EXPECT_TRUE(PlayerDataController::Instance->playerData.isMissileTutorialDone) << "shown once per profile";
  RunGameSeconds(30.0);
  EXPECT_EQ(packs(), 2u);
}
}  // namespace
