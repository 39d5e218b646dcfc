// The match scene's arena: the director puts the player's car in it, and
// with the autopilot the car drives laps around the arena on its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "RuntimeFixture.h"
#include "match/HudMenuManager.h"
#include "platform/core/SceneManager.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"
#include "vehicles/Zelk_Demo.h"

namespace {
class DrivingArenaTest : public RuntimeFixture {
 protected:
  void TearDown() override {
    SetMatchAutopilot(false);
    MConstants::ResetToInitialValues();
    RuntimeFixture::TearDown();
  }
};

TEST_F(DrivingArenaTest, TheAutopilotDrivesThePlayersCarAroundTheArena) {
  MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
  RegisterScenes();
  SetMatchAutopilot(true);
  ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
  Frames(1);
  ASSERT_TRUE(Zelk_Demo::instance && Zelk_Demo::instance->Player);
  GameObject& car = *Zelk_Demo::instance->Player;
  EXPECT_EQ(ChaseCamera::instance->target(), &car.transform());

  float fastest = 0.0f;
  Vector3 last = car.transform().position();
  float travelled = 0.0f;
  for (int second = 0; second < 30; ++second) {
    Runtime::Get().RunGameSeconds(1.0);
    const Vector3 now = car.transform().position();
    travelled += Vector3::Distance(now, last);
    last = now;
    fastest = std::max(fastest, HudMenuManager::PlayerSpeed);
    EXPECT_LT(std::max(std::abs(now.x), std::abs(now.z)), 80.0f) << "inside the walls";
    EXPECT_GT(car.transform().up().y, 0.5f) << "on its wheels at " << second << " s";
  }
  EXPECT_GT(travelled, 300.0f);
  EXPECT_GT(fastest, 40.0f);
}
}  // namespace
