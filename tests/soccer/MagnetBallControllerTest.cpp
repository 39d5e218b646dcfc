// The magnet ball: a zone tagged "Magnet" captures it and pulls it with a
// steady 50 N; the pull pauses while a kick freezes the magnet; another zone
// takes the ball over (and the old holder is told); only the holder's own
// zone lets it go; the plain ball ignores magnets.
#include "soccer/MagnetBallController.h"

#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "platform/physics/PhysicsFixture.h"
#include "soccer/Ball.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
class MagnetBallTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    MConstants::ResetToInitialValues();
    MConstants::MagnetMode = MConstants::SOCCER_MODE::MAGNET;
    Physics::SetGravity(Vector3::zero());
    ball = &Ball("RocketBall", {0, 0, 0}, 0.5f, 1.0f);
    ball->AddComponent<::Ball>().rb = ball->GetComponent<Rigidbody>();
    magnet = &ball->AddComponent<MagnetBallController>();
    magnet->looseMagnet = true;
  }
  void TearDown() override {
    MConstants::ResetToInitialValues();
    PhysicsFixture::TearDown();
  }

  /// A magnet zone of radius 2 on a root of its own, its pull point at its centre.
  GameObject& Zone(const std::string& name, Vector3 at) {
    GameObject& root = GameObject::Create(name);
    root.transform().SetPosition(at);
    GameObject& zone = GameObject::Create(name + "Magnet", &root.transform());
    zone.tag = Tags::Magnet;
    zone.AddComponent<SphereCollider>(SphereColliderDef{.radius = 2.0f, .isTrigger = true});
    return zone;
  }
  void MoveBall(Vector3 to) {
    Rigidbody& body = *ball->GetComponent<Rigidbody>();
    ball->transform().SetPosition(to);
    body.SetVelocity(Vector3::zero());
  }
  Vector3 BallVelocity() const { return ball->GetComponent<Rigidbody>()->velocity(); }

  GameObject* ball = nullptr;
  MagnetBallController* magnet = nullptr;
};

TEST_F(MagnetBallTest, ACapturedBallIsPulledWithASteadyForceUnlessTheMagnetIsFrozen) {
  GameObject& zone = Zone("Car", {0, 0, 1.5f});
  Steps(1);
  ASSERT_TRUE(magnet->magnetInZone);
  EXPECT_EQ(magnet->magnetTrans.get(), &zone);

  // 50 N on 1 kg for one 0.02 s step, towards the pull point, at any distance.
  MoveBall({0, 0, 0});
  Steps(1);
  ExpectNear(BallVelocity(), {0, 0, 1.0f}, 0.05f);

  MConstants::freezMagnet = true;
  MoveBall({0, 0, 0});
  Steps(1);
  ExpectNear(BallVelocity(), Vector3::zero(), 1e-4f, "no pull while a kick freezes the magnet");
}

TEST_F(MagnetBallTest, AnotherZoneTakesTheBallAndOnlyTheHoldersZoneLetsItGo) {
  GameObject& first = Zone("First", {0, 0, 1.5f});
  GameObject& second = Zone("Second", {0, 0, 4.5f});
  Steps(1);
  ASSERT_EQ(magnet->magnetTrans.get(), &first);

  MoveBall({0, 0, 3.0f});  // inside both: the second zone takes it over
  Steps(1);
  ASSERT_EQ(magnet->magnetTrans.get(), &second);

  MoveBall({0, 0, 5.0f});  // leaves the first zone: not the holder, nothing changes
  Steps(1);
  EXPECT_TRUE(magnet->magnetInZone);
  EXPECT_EQ(magnet->magnetTrans.get(), &second);

  MoveBall({0, 0, 20.0f});  // kicked out of the holder's zone
  Steps(1);
  EXPECT_FALSE(magnet->magnetInZone);
  MoveBall({0, 0, 20.0f});
  Steps(1);
  ExpectNear(BallVelocity(), Vector3::zero(), 1e-4f, "a released ball is not pulled back");
}

TEST_F(MagnetBallTest, TheOldHolderIsToldWhenAnotherCarTakesTheBall) {
  GameObject& first = Zone("FirstCar", {0, 0, 1.5f});
  GameObject& second = Zone("SecondCar", {0, 0, 4.5f});
  TavikSmartAICar& firstCar = first.transform().root().gameObject().AddComponent<TavikSmartAICar>();
  TavikSmartAICar& secondCar = second.transform().root().gameObject().AddComponent<TavikSmartAICar>();
  Steps(1);
  EXPECT_TRUE(firstCar.isContainBall);

  MoveBall({0, 0, 3.0f});
  Steps(1);
  EXPECT_FALSE(firstCar.isContainBall) << "nobody fires a ball somebody else holds";
  EXPECT_TRUE(secondCar.isContainBall);

  MoveBall({0, 0, 20.0f});
  Steps(1);
  EXPECT_FALSE(secondCar.isContainBall);
}

TEST_F(MagnetBallTest, ThePlainBallIgnoresMagnets) {
  MConstants::MagnetMode = MConstants::SOCCER_MODE::NON_MAGNET;
  Zone("Car", {0, 0, 1.5f});
  Steps(2);
  EXPECT_FALSE(magnet->magnetInZone);
  ExpectNear(BallVelocity(), Vector3::zero(), 1e-4f);
}

TEST_F(MagnetBallTest, TheBallInAWallTriggerIsPushedDownEveryStep) {
  GameObject& wall = Box("WallTrigger", {0, 0, 0}, {4, 4, 4}, true);
  wall.tag = Tags::BallTrigger;
  Steps(2);  // entered, then stays
  const float first = BallVelocity().y;
  Steps(1);
  EXPECT_LT(first, 0.0f);
  EXPECT_NEAR(BallVelocity().y - first, -::Ball::kTriggerPush / 1.0f, 0.5f) << "110 N s on 1 kg each step";
}
}  // namespace
