// A vehicle switcher hands the player a parked car once, and only when the
// player's body collider drives into it.
#include <gtest/gtest.h>

#include "MatchSceneFixture.h"
#include "platform/physics/BoxCollider.h"
#include "vehicles/VehicleSwitcher.h"

namespace {
// Counts how often its object is switched on: a curtain restart is one.
class EnableCounter : public Component {
 public:
  void OnEnable() override { ++enables; }
  int enables = 0;
};

class VehicleSwitcherTest : public MatchSceneFixture {
 protected:
  void Build() {
    BuildScene();
    curtain = &GameObject::Create("BlackCurtain");
    curtainEnables = &curtain->AddComponent<EnableCounter>();
    hud->BlackCurtain = *curtain;
    parked = &Instantiate(*PlayerCarPrefabs()[2], {25, 0.3f, -40});
    switcher = &Box("Switcher", {0, 1, -30}, {6, 2, 2}, true);
    switcher->AddComponent<VehicleSwitcher>().currentCarController = parked->GetComponent<CarController>();
    Frames(1);
  }
  GameObject* curtain = nullptr;
  EnableCounter* curtainEnables = nullptr;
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
  const int enablesBefore = curtainEnables->enables;
  for (int i = 0; i < 150; ++i) Steps(1);  // through the switcher and well past it
  EXPECT_FALSE(switcher->activeSelf()) << "a switcher works once";
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(parked->GetComponent<CarController>()->canControl);
  EXPECT_EQ(chase->target(), &parked->transform());
  EXPECT_TRUE(curtain->activeSelf());
  EXPECT_EQ(curtainEnables->enables - enablesBefore, 1) << "the fade restarted once";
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
