// What the match scene holds beyond its levels: the edge of the world under
// every field, where AI cars that fall off are wrecked or put back, and the
// missile packs a level drops at a steady pace.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "combat/MissileKit.h"
#include "match/HudMenuManager.h"
#include "match/LevelsManager.h"
#include "match/ReadyToGO.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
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
  /// The free level, started as a player would start it.
  static void StartFreeDrive() {
    CreatePlayerDataController();
    MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
    RegisterScenes();
    ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
    Frames(1);
    GameObject::FindObjectOfType<ReadyToGO>()->StartGame();
  }
};

TEST_F(FieldEdgeTest, AnAICarThatFallsOffNearItsTargetIsWreckedFartherAwayPutBack) {
  StartFreeDrive();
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
  for (const Drop& d : drops) {
    d.car->transform().SetPosition(d.at);
    d.car->gameObject().GetComponent<Rigidbody>()->SetVelocity({0, -10, 0});
  }
  const int killsBefore = HudMenuManager::instance->TotalEnemiesKilled;
  RunGameSeconds(1.0);
  for (const Drop& d : drops) EXPECT_EQ(d.car->dead(), d.wrecked) << d.at.x;
  EXPECT_EQ(HudMenuManager::instance->TotalEnemiesKilled, killsBefore + 1) << "the wreck counts as a kill";
}

TEST_F(FieldEdgeTest, FreeDriveDropsAMissilePackEveryHalfMinuteAndExplainsTheFirstOnce) {
  StartFreeDrive();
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
