// The AI car driving on its wheels: round a waypoint loop, at speed without
// spinning out, backing out when wedged, and its rays and wheels seeing only
// what they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AICarFixture.h"
#include "platform/render/OffscreenRenderFixture.h"
#include "platform/core/Time.h"
#include "platform/physics/WheelCollider.h"
#include "scenes/SceneLooks.h"
#include "vehicles/TavikBrakeZone.h"

namespace {
class AICarDrivingTest : public AICarFixture {
 protected:
  /// Angle between where the car points and where it goes, degrees, on the ground plane.
  static float BodySlip(const TavikSmartAICar& car) {
    Vector3 v = car.body()->velocity();
    v.y = 0;
    Vector3 f = car.transform().forward();
    f.y = 0;
    return Vector3::Angle(f, v);
  }
};

// The yaw assist (steer × throttle × 2000 N m) with the rear tyres' grip:
// at speed and on full lock the car turns, it does not spin round.
TEST_F(AICarDrivingTest, UnderPowerAtSpeedTheCarTurnsWithoutSpinningOut) {
  struct Case {
    float speed, steer;
  };
  const Case cases[] = {{40, 0}, {40, 0.5f}, {40, 1}, {90, 0.25f}, {90, 0.5f}, {90, 1}, {130, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + " steer " + std::to_string(c.steer));
    Runtime::Get().Reset();
    Floor(300);
    TavikSmartAICar& car = Car({0, 0.05f, -250});  // no waypoints: the inputs set here stay
    Steps(1);
    car.currentGear = c.speed > 100 ? 3 : (c.speed > 70 ? 2 : 1);
    car.body()->SetVelocity(Vector3::forward() * (c.speed / 3.0f));
    TavikSmartAICarTestAccess access(car);
    access.steerInput() = c.steer;
    access.motorInput() = 1;
    float slip = 0;
    for (int i = 0; i < 150; ++i) {
      Steps(1);
      if (car.body()->velocity().magnitude() > 3) slip = std::max(slip, BodySlip(car));
    }
    EXPECT_LT(slip, 8.0f);
    EXPECT_GT(car.speed, c.speed * 0.75f) << "still driving on";
  }
}

// A race level: a square track round a walled infield, a brake zone before
// one corner, three cars on the loop at once.
TEST_F(AICarDrivingTest, InARaceTheCarsDriveLapsOfTheirLoop) {
  MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
  Floor(150);
  Wall({0, 1.5f, 0}, {90, 3, 90});  // the infield
  for (float s : {-1.0f, 1.0f}) {
    Wall({0, 1.5f, 100 * s}, {202, 3, 1});
    Wall({100 * s, 1.5f, 0}, {1, 3, 202});
  }
  GameObject& zone = Box("BrakeZone", {60, 1, 60}, {30, 4, 20}, true);
  zone.AddComponent<TavikBrakeZone>().targetSpeed = 40;
  BuildNavMesh();
  PlayerTarget({0, 0, -200});
  // Laid out 8 m to the right: the loop moves its points 8 m towards -x at start.
  TavikWaypointsContainer& loop = Loop({{78, 0, 70}, {-62, 0, 70}, {-62, 0, -70}, {78, 0, -70}});
  std::vector<TavikSmartAICar*> cars;
  for (int i = 0; i < 3; ++i) {
    TavikSmartAICar& car = Car({-30.0f + 25.0f * i, 0.05f, -70}, 90);
    car.waypointsContainer = loop;
    cars.push_back(&car);
  }
  int topGear = 0;
  bool braked = false;
  for (int frame = 0; frame < 50 * 60; ++frame) {
    Frames(1);
    for (TavikSmartAICar* car : cars) {
      topGear = std::max(topGear, car->currentGear);
      braked = braked || (car->inBrakeZone && car->brakeInputValue() > 0);
    }
  }
  for (size_t i = 0; i < cars.size(); ++i) {
    SCOPED_TRACE("car " + std::to_string(i));
    EXPECT_GE(cars[i]->lap, 1);
    EXPECT_GE(cars[i]->totalWaypointPassed, 4);
  }
  EXPECT_GE(topGear, 1) << "they shifted up on the straights";
  EXPECT_TRUE(braked) << "the brake zone slowed them";
}

// Facing a wall at an angle, the near rays both see it: the car must still
// find reverse and back away.
TEST_F(AICarDrivingTest, WedgedAgainstAWallItBacksOut) {
  Floor(100);
  Wall({0, 1.5f, 6}, {40, 3, 1});
  BuildNavMesh();
  PlayerTarget({0, 0, 60});
  Loop({{8, 0, 60}});
  TavikSmartAICar& car = Car({0, 0.05f, 2.5f}, 25);
  float farthest = 0;
  bool reversed = false;
  for (int i = 0; i < 600; ++i) {
    Steps(1);
    reversed = reversed || car.isReversing();
    if (car.isReversing()) farthest = std::max(farthest, 6.0f - car.transform().position().z);
  }
  EXPECT_TRUE(reversed);
  EXPECT_GT(farthest, 5.0f) << "it backed away from the wall";
}

// A ramp's side a car length from a wall makes a slot a car can end up
// across: nose at the wall, its tail hung on the ramp's edge with the rear
// wheels off the ground. Backing straight out gets nowhere; the recovery has
// to turn it out along the slot and plan its way back.
TEST_F(AICarDrivingTest, HungOnARampsSideEdgeItGetsOut) {
  struct Case {
    float z, yaw, pitch;
  } cases[] = {{-39, 270, 8}, {-38, 241, 11}, {-41, 270, 0}, {-37, 300, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE("z " + std::to_string(c.z) + " yaw " + std::to_string(c.yaw));
    Runtime::Get().Reset();
    Floor(100);
    Wall({-45.5f, 1.5f, -35}, {1, 3, 60});
    Transform& level = GameObject::Create("Level").transform();
    Ramp({8, 1, 14}, nullptr, {-37, 0.75f, -35}, {-10, 0, 0}, level);
    BuildNavMesh();
    PlayerTarget({0, 0, -35});
    Loop({{0, 0, -35}});
    TavikSmartAICar& car = Car({-43, 0.6f, c.z}, c.yaw);
    car.transform().SetEulerAngles({c.pitch, c.yaw, 0});
    car.FollowPlayer = true;
    float x = car.transform().position().x;
    for (int frame = 0; frame < 60 * 30 && x < -35.0f; ++frame) {
      Frames(1);
      x = car.transform().position().x;
    }
    EXPECT_GE(x, -35.0f) << "still in the slot after 30 s";
  }
}

// The rays start at the car's world position, even with the car under a
// moved parent, and neither its own colliders nor triggers count.
TEST_F(AICarDrivingTest, ObstacleRaysSeeOtherThingsFromWhereTheCarReallyIs) {
  Floor(100);
  GameObject& holder = GameObject::Create("Holder");
  holder.transform().SetPosition({40, 0, 0});
  TavikSmartAICar& car = Car({40, 0.05f, 0});
  car.transform().SetParent(&holder.transform(), true);
  Steps(1);
  TavikSmartAICarTestAccess access(car);
  access.FixedRaycasts();
  EXPECT_FLOAT_EQ(access.newInputSteer(), 0) << "open ground: its own body and trigger volume do not count";
  Box("Checkpoint", {40, 1, 8}, {10, 3, 1}, true);
  access.FixedRaycasts();
  EXPECT_FLOAT_EQ(access.newInputSteer(), 0) << "triggers do not count";

  GameObject& sibling = Box("Sibling", {41.5f, 1, 9.5f}, {1, 2, 1});  // under the same parent, ahead right
  sibling.transform().SetParent(&holder.transform(), true);
  access.FixedRaycasts();
  EXPECT_NE(access.newInputSteer(), 0) << "another object under the car's parent is an obstacle";
  Destroy(sibling);
  Frames(1);
  access.FixedRaycasts();
  ASSERT_FLOAT_EQ(access.newInputSteer(), 0);

  Wall({45.25f, 1, 10}, {3.5f, 2, 1});  // ahead and to the right, where the car is in the world
  access.FixedRaycasts();
  EXPECT_LT(access.newInputSteer(), 0) << "steers left, away from it";
  EXPECT_FALSE(car.ignoreWaypointNow);
  Wall({42, 1, 4}, {4, 2, 1});  // close ahead on the right: a strong correction overrides the path
  access.FixedRaycasts();
  EXPECT_TRUE(car.ignoreWaypointNow);
}

// The wheels' models are placed only where the scene is drawn.
class AICarWheelModelTest : public OffscreenRenderFixture<AICarFixture, 64, 64> {};

TEST_F(AICarWheelModelTest, WheelsStayOnTheGroundUnderATriggerVolume) {
  Floor(100);
  TavikSmartAICar& car = Car({0, 0.05f, 0});
  RunGameSeconds(1);
  const float before = car.FrontLeftWheelTransform->transform().position().y;
  Box("Checkpoint", {0, 0.1f, 0}, {10, 0.1f, 10}, true);  // a line painted on the floor
  RunGameSeconds(0.2);
  EXPECT_NEAR(car.FrontLeftWheelTransform->transform().position().y, before, 0.02f);
  EXPECT_NEAR(before, car.FrontLeftWheelCollider->radius, 0.05f) << "the tyre touches the floor";
}
}  // namespace
