// A vehicle switcher hands the player a parked car once, and only when the
// player's body collider drives into it.
#include <gtest/gtest.h>

#include "MatchSceneFixture.h"
#include "platform/physics/BoxCollider.h"
#include "vehicles/VehicleSwitcher.h"

namespace {
class VehicleSwitcherTest : public MatchSceneFixture {
 protected:
  void Build() {
    BuildScene();
    curtain = &GameObject::Create("BlackCurtain");
    hud->BlackCurtain = *curtain;
    parked = &Instantiate(*PlayerCarPrefabs()[2], {25, 0.3f, -40});
    switcher = &Box("Switcher", {0, 1, -30}, {6, 2, 2}, true);
    switcher->AddComponent<VehicleSwitcher>().currentCarController = parked->GetComponent<CarController>();
    Frames(1);
  }
  GameObject* curtain = nullptr;
  GameObject* parked = nullptr;
  GameObject* switcher = nullptr;
};

TEST_F(VehicleSwitcherTest, DrivingIntoItHandsOverTheParkedCarOnce) {
  MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
  Build();
  GameObject& first = Player();
  // The level-mode spawn of level 5 is at x -20; put the car just before the switcher.
  first.transform().SetPosition({0, 0.3f, -36});
  first.transform().SetEulerAngles({0, 0, 0});
  PlayerCar().gasInput = 1.0f;
  int curtainRestarts = 0;
  bool wasActive = curtain->activeSelf();
  for (int i = 0; i < 150 && switcher->activeSelf(); ++i) {
    Steps(1);
    if (curtain->activeSelf() && !wasActive) ++curtainRestarts;
    wasActive = curtain->activeSelf();
  }
  EXPECT_FALSE(switcher->activeSelf()) << "a switcher works once";
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(parked->GetComponent<CarController>()->canControl);
  EXPECT_EQ(chase->target(), &parked->transform());
  EXPECT_TRUE(curtain->activeSelf()) << "the fade restarted";
}

TEST_F(VehicleSwitcherTest, OnlyThePlayersBodyColliderTriggersIt) {
  Build();
  // A ball and the car's own trigger volume pass through: nothing happens.
  GameObject& ball = Ball("Stray", {0, 1, -27}, 0.5f);
  ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, -10});
  GameObject& other = Box("Other", {0, 1, -24}, {1, 1, 1});
  other.tag = Tags::PlayerTrigger;
  other.AddComponent<Rigidbody>().SetVelocity({0, 0, -10});
  Steps(60);
  EXPECT_TRUE(switcher->activeSelf());
  EXPECT_FALSE(parked->GetComponent<CarController>()->canControl);
}
}  // namespace
