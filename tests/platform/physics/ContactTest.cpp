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
    EXPECT_TRUE(ballEvents.events.empty()) << destroy;
    if (!destroy) {
      // Back again (with the remover gone), it enters afresh.
      first.SetActive(false);
      ball.SetActive(true);
      Steps(1);
      EXPECT_EQ(secondEvents.Count("TriggerEnter Ball"), 1);
    }
  }
}

}  // namespace
