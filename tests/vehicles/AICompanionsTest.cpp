// The AI car's companions: the waypoint loop's start-up shift, the proximity
// trigger and the wheels that change in water.
#include <gtest/gtest.h>

#include "AICarFixture.h"
#include "VectorExpect.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SceneLooks.h"
#include "vehicles/AITrigger.h"
#include "vehicles/AIWaterWheels.h"

namespace {
// These tests call the trigger handlers directly instead of driving cars into each other, so the
// results do not depend on when the physics reports a contact.
class AICompanionsTest : public AICarFixture {};

TEST_F(AICompanionsTest, TheLoopMovesEveryWaypointEightMetresTowardsMinusXOnce) {
  TavikWaypointsContainer& loop = Loop({{10, 0, 5}, {-3, 2, 40}});
  // Three frames instead of one, so that a shift repeated each frame would show: x = 10 must end
  // at 2, while a second shift would give -6.
  Frames(3);
  ExpectNear(loop.waypoints[0]->transform().position(), {2, 0, 5}, 1e-4f);
  ExpectNear(loop.waypoints[1]->transform().position(), {-11, 2, 40}, 1e-4f);
}

TEST_F(AICompanionsTest, TheProximityTriggerSetsPreferAIAndClearsIt025SecondsAfterThePlayerLeaves) {
  Floor();
  TavikSmartAICar& car = Car({0, 0.05f, 0});
  Frames(1);
  AITrigger& trigger = *car.gameObject().GetComponentInChildren<AITrigger>();
  ASSERT_EQ(trigger.aiCar.get(), &car);
  // Both boxes stand well ahead of the car, so the handler calls below, not a real overlap, decide
  // what the trigger sees.
  GameObject& player = Box("PlayerTrigger", {0, 0, 20}, {2, 2, 4}, true);
  player.tag = Tags::PlayerTrigger;
  GameObject& stranger = Box("Stranger", {0, 0, 30}, {2, 2, 4}, true);

  trigger.OnTriggerEnter(*stranger.GetComponent<Collider>());
  EXPECT_FALSE(car.preferAI) << "only the player's car counts";
  trigger.OnTriggerEnter(*player.GetComponent<Collider>());
  EXPECT_TRUE(car.preferAI);
  EXPECT_TRUE(Logged("AITrigger: the player is close"));
  trigger.OnTriggerExit(*player.GetComponent<Collider>());
  // 0.2 s is still inside the 0.25 s delay. The further 0.1 s makes 0.3 s, which is past it.
  RunGameSeconds(0.2);
  EXPECT_TRUE(car.preferAI);
  RunGameSeconds(0.1);
  EXPECT_FALSE(car.preferAI);
}

TEST_F(AICompanionsTest, AWheelInWaterShowsItsWaterMeshUntilItLeaves) {
  Floor();
  TavikSmartAICar& car = Car({0, 0.05f, 0});
  // The component goes on a wheel of a real car because it has to find that car by itself, which
  // the check of zelkV3 confirms.
  GameObject& wheel = car.FrontLeftWheelCollider->gameObject();
  GameObject& dry = Shape("Dry", PrimitiveType::Cylinder, Colored(Color::white()), {}, Vector3::one(), wheel.transform());
  GameObject& wet = Shape("Wet", PrimitiveType::Cylinder, Colored(Color::white()), {}, Vector3::one(), wheel.transform());
  AIWaterWheels& water = wheel.AddComponent<AIWaterWheels>();
  water.WheelTransform = dry;
  water.WaterWheelTransform = wet;
  Frames(1);
  EXPECT_EQ(water.zelkV3.get(), &car);
  EXPECT_TRUE(dry.GetComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(wet.GetComponent<MeshRenderer>()->enabled());

  GameObject& pond = Box("Pond", {0, 0, 0}, {10, 1, 10}, true);
  pond.tag = Tags::Water;
  // No enter call comes first: staying in the water is enough to swap the meshes. No frame runs
  // after the pond is made, so only these calls can change them.
  water.OnTriggerStay(*pond.GetComponent<Collider>());
  EXPECT_FALSE(dry.GetComponent<MeshRenderer>()->enabled());
  EXPECT_TRUE(wet.GetComponent<MeshRenderer>()->enabled());
  water.OnTriggerExit(*pond.GetComponent<Collider>());
  EXPECT_TRUE(dry.GetComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(wet.GetComponent<MeshRenderer>()->enabled());
}
}  // namespace
