#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/LayerMask.h"

namespace {

class ContactTest : public PhysicsFixture {
 protected:
  /// A ball in empty space flying along +x at `speed`, starting at x = -5.
  GameObject& FlyingBall(float speed, float radius = 0.5f) {
    Physics::SetGravity({});
    GameObject& ball = Ball("Ball", {-5, 0, 0}, radius);
    ball.GetComponent<Rigidbody>()->SetVelocity({speed, 0, 0});
    return ball;
  }
};

TEST_F(ContactTest, TriggerEnterStayAndExitHappenOnceEachOnBothSides) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& zoneEvents = zone.AddComponent<EventRecorder>();
  GameObject& ball = FlyingBall(5.0f);
  auto& ballEvents = ball.AddComponent<EventRecorder>();
  Steps(150);  // 3 s: through the zone and well past it
  for (auto [recorder, other] : {std::pair{&zoneEvents, "Ball"}, std::pair{&ballEvents, "Zone"}}) {
    const std::string o = other;
    EXPECT_EQ(recorder->Count("TriggerEnter " + o), 1);
    EXPECT_EQ(recorder->Count("TriggerExit " + o), 1);
    // 3 m of zone and ball at 5 m/s: about 0.6 s inside, 30 steps, less the entering one.
    EXPECT_NEAR(recorder->Count("TriggerStay " + o), 29, 2);
    EXPECT_EQ(recorder->events.front(), "TriggerEnter " + o);
    EXPECT_EQ(recorder->events.back(), "TriggerExit " + o);
  }
}

TEST_F(ContactTest, AFastBodyThroughAThinTriggerIsStillSeen) {
  // 0.1 m thick and a ball at 100 m/s: inside for part of one substep only.
  GameObject& zone = Box("Line", {0, 0, 0}, {0.1f, 4, 4}, true);
  auto& events = zone.AddComponent<EventRecorder>();
  FlyingBall(100.0f, 0.2f);
  Steps(10);
  EXPECT_EQ(events.Count("TriggerEnter Ball"), 1);
  EXPECT_EQ(events.Count("TriggerExit Ball"), 1);
}

TEST_F(ContactTest, TriggersNeedABodyOnOneSide) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& events = zone.AddComponent<EventRecorder>();
  Box("Wall", {0, 0, 0}, {1, 1, 1});
  GameObject& lift = Box("Lift", {0.5f, 0, 0}, {1, 1, 1});
  lift.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  Steps(3);
  EXPECT_EQ(events.Count("TriggerEnter Wall"), 0);
  EXPECT_EQ(events.Count("TriggerEnter Lift"), 1);  // a kinematic body counts
}

TEST_F(ContactTest, CollisionReachesColliderAndBodyObjectsWithNormalsFacingThem) {
  Ground();
  // The body is on the root; its only collider is on a child.
  GameObject& car = GameObject::Create("Car");
  car.transform().SetPosition({0, 2, 0});
  auto& body = car.AddComponent<Rigidbody>();
  GameObject& shell = GameObject::Create("Shell", &car.transform());
  shell.AddComponent<BoxCollider>(BoxColliderDef{.size = {2, 1, 4}});
  auto& carEvents = car.AddComponent<EventRecorder>();
  auto& shellEvents = shell.AddComponent<EventRecorder>();
  auto& groundEvents = GameObject::Find("Ground")->AddComponent<EventRecorder>();

  Steps(50);
  EXPECT_EQ(carEvents.Count("CollisionEnter Ground"), 1);
  EXPECT_EQ(shellEvents.Count("CollisionEnter Ground"), 1);
  EXPECT_EQ(groundEvents.Count("CollisionEnter Shell"), 1);
  EXPECT_GT(carEvents.Count("CollisionStay Ground"), 10);

  ASSERT_FALSE(carEvents.enterContacts.empty());
  for (const ContactPoint& p : carEvents.enterContacts) {
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the ground into the car
    EXPECT_EQ(p.thisCollider, shell.GetComponent<Collider>());
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
  }
  for (const ContactPoint& p : groundEvents.enterContacts) EXPECT_NEAR(p.normal.y, -1.0f, 1e-3f);
  // Dropped 1.5 m: it met the ground at about 5.4 m/s.
  EXPECT_NEAR(carEvents.enters[0].relativeVelocity.y, -5.4f, 0.3f);
  EXPECT_NEAR(groundEvents.enters[0].relativeVelocity.y, 5.4f, 0.3f);
  EXPECT_EQ(groundEvents.enters[0].rigidbody, &body);
  EXPECT_EQ(&groundEvents.enters[0].gameObject(), &car);

  // Lifted clear, the contact ends once.
  body.SetVelocity({0, 5, 0});
  Steps(20);
  EXPECT_EQ(carEvents.Count("CollisionExit Ground"), 1);
}

TEST_F(ContactTest, ABodyOfSeveralCollidersMakesOneCollision) {
  Ground();
  GameObject& car = GameObject::Create("Car");
  car.transform().SetPosition({0, 1, 0});
  car.AddComponent<Rigidbody>();
  car.AddComponent<BoxCollider>(BoxColliderDef{.center = {-1, 0, 0}, .size = {1, 1, 1}});
  car.AddComponent<BoxCollider>(BoxColliderDef{.center = {1, 0, 0}, .size = {1, 1, 1}});
  auto& events = car.AddComponent<EventRecorder>();
  Steps(50);
  EXPECT_EQ(events.Count("CollisionEnter Ground"), 1);
  EXPECT_GE(events.enterContacts.size(), 2u);
}

TEST_F(ContactTest, IgnoredLayersPassThrough) {
  LayerMask::SetLayerName(8, "Ghost");
  Ground();
  GameObject& ball = Ball("Ball", {0, 1, 0});
  ball.SetLayer(LayerMask::NameToLayer("Ghost"));
  Physics::IgnoreLayerCollision(0, 8);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
  Steps(50);
  EXPECT_LT(ball.transform().position().y, -1.0f);
}

/// Deactivates or destroys the other side when a trigger is entered.
class Remover : public Component {
 public:
  bool destroy = false;
  void OnTriggerEnter(Collider& other) override {
    if (destroy)
      Destroy(other.gameObject());
    else
      other.gameObject().SetActive(false);
  }
};

TEST_F(ContactTest, RemovingAnObjectDuringDispatchStopsItsEventsAtOnce) {
  for (bool destroy : {false, true}) {
    Runtime::Get().Reset();
    Physics::SetGravity({});
    // Two zones overlap the ball from the start; the first removes it.
    GameObject& first = Box("First", {0, 0, 0}, {2, 2, 2}, true);
    first.AddComponent<Remover>().destroy = destroy;
    GameObject& second = Box("Second", {0, 0, 0}, {2, 2, 2}, true);
    auto& secondEvents = second.AddComponent<EventRecorder>();
    GameObject& ball = Ball("Ball", {0, 0, 0});
    auto& ballEvents = ball.AddComponent<EventRecorder>();
    Steps(5);
    EXPECT_EQ(secondEvents.Count("TriggerEnter Ball"), 0) << destroy;
    EXPECT_EQ(secondEvents.Count("TriggerExit Ball"), 0) << destroy;
    if (destroy) {
      EXPECT_EQ(GameObject::Find("Ball"), nullptr);  // its recorder went with it
    } else {
      EXPECT_TRUE(ballEvents.events.empty());
      // Back again (with the remover gone), it enters afresh.
      first.SetActive(false);
      ball.SetActive(true);
      Steps(1);
      EXPECT_EQ(secondEvents.Count("TriggerEnter Ball"), 1);
    }
  }
}

}  // namespace

namespace {

TEST_F(ContactTest, ASleepingBodyMissesNoTriggerEvent) {
  Ground();
  GameObject& ball = Ball("Ball", {0, 0.5f, 0});
  auto& ballEvents = ball.AddComponent<EventRecorder>();
  GameObject& zone = Box("Zone", {0, 0.5f, 0}, {2, 2, 2}, true);
  auto& zoneEvents = zone.AddComponent<EventRecorder>();
  Steps(200);
  ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
  const int stays = zoneEvents.Count("TriggerStay Ball");
  Steps(10);
  EXPECT_EQ(zoneEvents.Count("TriggerStay Ball"), stays + 10);  // every step while asleep

  // A trigger switched on around the sleeping ball is entered at once.
  GameObject& late = Box("Late", {0, 0.5f, 0}, {3, 3, 3}, true);
  late.SetActive(false);
  Steps(1);
  late.SetActive(true);
  Steps(1);
  EXPECT_EQ(ballEvents.Count("TriggerEnter Late"), 1);
  EXPECT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(ContactTest, DisabledCollidersTakeNoPart) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto& events = zone.AddComponent<EventRecorder>();
  auto& collider = *zone.GetComponent<Collider>();
  collider.SetEnabled(false);
  FlyingBall(5.0f);
  Steps(100);
  EXPECT_TRUE(events.events.empty());
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
  collider.SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

TEST_F(ContactTest, ATriggerOnABodyTravelsWithIt) {
  // A car's magnet zone ahead of it meets a ball resting in its way.
  Physics::SetGravity({});
  GameObject& car = Box("Car", {0, 0, 0}, {2, 1, 4});
  car.AddComponent<Rigidbody>(RigidbodyDef{.mass = 1000}).SetVelocity({0, 0, 5});
  GameObject& magnet = GameObject::Create("Magnet", &car.transform());
  magnet.transform().SetLocalPosition({0, 0, 3});
  auto& zone = magnet.AddComponent<SphereCollider>(SphereColliderDef{.radius = 1, .isTrigger = true});
  auto& magnetEvents = magnet.AddComponent<EventRecorder>();
  auto& carEvents = car.AddComponent<EventRecorder>();
  Ball("Ball", {0, 0, 10});
  EXPECT_EQ(zone.attachedRigidbody(), car.GetComponent<Rigidbody>());
  Steps(60);  // 1.2 s at 5 m/s: the zone (reaching 4 m ahead) meets the ball 9.5 m away; the car does not
  EXPECT_EQ(magnetEvents.Count("TriggerEnter Ball"), 1);
  EXPECT_EQ(carEvents.Count("TriggerEnter Ball"), 1);  // the body's object hears it too
}

TEST_F(ContactTest, StaticCollidersFollowTheirTransformAndSize) {
  GameObject& stand = GameObject::Create("Stand");
  GameObject& wall = Box("Wall", {0, 0, 10}, {4, 4, 1});
  wall.transform().SetParent(&stand.transform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  // Turning the parent half round moves the wall behind; growing it brings it nearer.
  stand.transform().SetRotation(Quaternion::Euler(0, 180, 0));
  wall.GetComponent<BoxCollider>()->SetSize({4, 4, 3});
  Steps(1);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100));
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
}

TEST_F(ContactTest, ChangingALayerMidContactEndsTheContact) {
  Ground();
  GameObject& ball = Ball("Ball", {0, 0.5f, 0});
  auto& events = ball.AddComponent<EventRecorder>();
  Steps(20);
  ASSERT_EQ(events.Count("CollisionEnter Ground"), 1);
  ball.SetLayer(8);
  Physics::IgnoreLayerCollision(0, 8);
  Steps(20);
  EXPECT_EQ(events.Count("CollisionExit Ground"), 1);
  EXPECT_LT(ball.transform().position().y, 0.0f);  // no stale contact holds it up
}

}  // namespace

namespace {

TEST_F(ContactTest, AFastSmallBodyHitsAThinWallInsteadOfPassingThrough) {
  // A missile-sized ball at 150 m/s covers 0.75 m per substep; the wall is 0.2 m thick.
  GameObject& wall = Box("Wall", {0, 0, 0}, {0.2f, 4, 4});
  auto& events = wall.AddComponent<EventRecorder>();
  GameObject& ball = FlyingBall(150.0f, 0.1f);
  Steps(10);
  EXPECT_EQ(events.Count("CollisionEnter Ball"), 1);
  EXPECT_LT(ball.transform().position().x, 0.0f);
}

}  // namespace

namespace {

TEST_F(ContactTest, EachPartOfABodyCollidesByItsOwnLayer) {
  // A low bar across the way meets only the car's aerial, whose layer ignores it.
  for (bool ignore : {true, false}) {
    Runtime::Get().Reset();
    Physics::SetGravity({});
    Physics::IgnoreLayerCollision(8, 0, ignore);
    Box("Bar", {0, 1.5f, 5}, {4, 0.2f, 0.2f});
    GameObject& car = Box("Car", {0, 0, 0}, {2, 1, 4});
    auto& body = car.AddComponent<Rigidbody>(RigidbodyDef{.mass = 1000});
    GameObject& aerial = GameObject::Create("Aerial", &car.transform());
    aerial.SetLayer(8);
    aerial.AddComponent<BoxCollider>(BoxColliderDef{.center = {0, 1.25f, 1.5f}, .size = {0.1f, 1.5f, 0.1f}});
    auto& events = car.AddComponent<EventRecorder>();
    body.SetVelocity({0, 0, 3});
    Steps(100);
    EXPECT_EQ(events.Count("CollisionEnter Bar"), ignore ? 0 : 1) << ignore;
    EXPECT_EQ(car.transform().position().z > 5.0f, ignore) << ignore;
    if (!ignore) {
      ASSERT_FALSE(events.enterContacts.empty());
      EXPECT_EQ(events.enterContacts[0].thisCollider, aerial.GetComponent<Collider>());
    }
  }
}

}  // namespace
