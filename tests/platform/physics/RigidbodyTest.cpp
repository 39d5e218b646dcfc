/*
 * Exercises rigid bodies in the running simulation: falling, forces and torques, constraints,
 * kinematic motion, drag, centre of mass, sleep and repeatability. A test builds its scene with
 * the fixture's helpers, advances it with Steps at 0.02 s a step, then compares velocities and
 * transform positions with values worked out by hand. Gravity belongs to the whole physics world,
 * so tests of free flight set it to zero before they push anything. Tests that loop over cases
 * reset the runtime before each scene, or bodies from an earlier case would stand in the way of
 * the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "VectorExpect.h"

namespace {

class RigidbodyTest : public PhysicsFixture {
 protected:
  /// A 2 kg ball of radius 0.5 floating in empty space.
  Rigidbody& FreeBall(Vector3 position = {}) {
    Physics::SetGravity({});
    GameObject& b = Ball("Free", position, 0.5f, 2.0f);
    auto& body = *b.GetComponent<Rigidbody>();
    // Angular drag would take a share of the spin in each step, and the torque test compares spins
    // to within 0.001.
    body.angularDrag = 0.0f;
    return body;
  }
};

TEST_F(RigidbodyTest, BallFallsAndRestsOnTheGround) {
  Ground();
  GameObject& ball = Ball("Ball", {0, 3, 0});
  auto& body = *ball.GetComponent<Rigidbody>();
  // Ten steps are 0.2 s, which at 9.81 m/s² gives nearly 2 m/s downwards. The 2.5 m down to the
  // resting height of one radius takes about 36 steps, so the 150 that follow leave time to
  // settle.
  Steps(10);
  EXPECT_LT(ball.transform().position().y, 3.0f);
  EXPECT_LT(body.velocity().y, -1.0f);
  Steps(150);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(body.velocity().magnitude(), 0.05f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheySay) {
  // One game step (0.02 s) after adding (1, 0, 0) in each mode to a 2 kg ball.
  struct Case {
    ForceMode mode;
    // Speed along x in m/s. Force is divided by the mass and scaled by the step: 1 / 2 × 0.02 =
    // 0.01. Acceleration leaves out the mass (0.02), Impulse leaves out the time (0.5), and
    // VelocityChange leaves out both (1).
    float expectedSpeed;
  } cases[] = {
      {ForceMode::Force, 1.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 0.02f},
      {ForceMode::Impulse, 0.5f},
      {ForceMode::VelocityChange, 1.0f},
  };
  for (const Case& c : cases) {
    Runtime::Get().Reset();
    Rigidbody& body = FreeBall();
    body.AddForce({1, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
    // A force lasts one step only.
    Steps(1);
    // If the force carried over, the Force case would now read 0.02 instead of 0.01.
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
  }
}

TEST_F(RigidbodyTest, TorqueModesSpinAboutTheirAxis) {
  // A solid ball of 2 kg and radius 0.5 has inertia 0.4 × 2 × 0.25 = 0.2.
  struct Case {
    ForceMode mode;
    // Spin about y in rad/s, with inertia in the place of mass: Force gives 1 × 0.02 / 0.2 = 0.1,
    // Impulse 1 / 0.2 = 5, and VelocityChange 1 whatever the inertia.
    float expectedSpin;
  } cases[] = {
      {ForceMode::Force, 0.02f / 0.2f},
      {ForceMode::Impulse, 1.0f / 0.2f},
      {ForceMode::VelocityChange, 1.0f},
  };
  for (const Case& c : cases) {
    Runtime::Get().Reset();
    Rigidbody& body = FreeBall();
    body.AddTorque({0, 1, 0}, c.mode);
    Steps(1);
    ExpectNear(body.angularVelocity(), {0, c.expectedSpin, 0}, 1e-3f);
  }
}

TEST_F(RigidbodyTest, RelativeAndOffCentreForces) {
  Rigidbody& body = FreeBall();
  body.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // forward is now +x
  Steps(1);
  body.AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
  Steps(1);
  ExpectNear(body.velocity(), {1, 0, 0}, 1e-4f);

  // Pushing the top of the ball forward spins it forward (about +x).
  Rigidbody& other = FreeBall({10, 0, 0});
  // The lever arm (0, 0.5, 0) crossed with the impulse (0, 0, 1) gives an angular impulse of 0.5
  // about +x, or 0.5 / 0.2 = 2.5 rad/s. The linear part is the same as for a central push: 1 / 2 =
  // 0.5 m/s.
  other.AddForceAtPosition({0, 0, 1}, other.transform().position() + Vector3{0, 0.5f, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(other.velocity().z, 0.5f, 1e-4f);
  EXPECT_GT(other.angularVelocity().x, 1.0f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndUpAndFadesWithDistance) {
  Physics::SetGravity({});
  Rigidbody& near = *Ball("Near", {3, 0, 0}).GetComponent<Rigidbody>();
  Rigidbody& far = *Ball("Far", {6, 0, 0}).GetComponent<Rigidbody>();
  Rigidbody& outside = *Ball("Outside", {0, 0, 20}).GetComponent<Rigidbody>();
  // The blast is centred on the origin and reaches 10 m: the balls at 3 and 6 lie inside it, the
  // one at 20 outside.
  for (Rigidbody* b : {&near, &far, &outside}) b->AddExplosionForce(100.0f, {0, 0, 0}, 10.0f, 1.0f, ForceMode::Impulse);
  Steps(1);
  EXPECT_GT(near.velocity().x, 0.0f);
  EXPECT_GT(near.velocity().y, 0.0f);  // the upward modifier throws it up
  EXPECT_GT(near.velocity().magnitude(), far.velocity().magnitude());
  EXPECT_GT(far.velocity().x, 0.0f);
  // Exact equality is possible because, without gravity, nothing else acts on this ball.
  EXPECT_EQ(outside.velocity(), Vector3{});
}

TEST_F(RigidbodyTest, ConstraintsFreezeWhatTheySay) {
  struct Case {
    RigidbodyConstraints constraints;
    // What should still happen: the sideways push moves x, gravity lowers y, and the torque spins
    // the ball about y. Only that axis is watched, so FreezeRotationY alone is enough to make
    // `spins` false.
    bool movesX, movesY, spins;
  } cases[] = {
      {None, true, true, true},
      {FreezePositionX, false, true, true},
      {FreezePositionY, true, false, true},
      {FreezeRotation, true, true, false},
      {FreezeAll, false, false, false},
      {FreezePositionX | FreezeRotationY, false, true, false},
  };
  for (const Case& c : cases) {
    Runtime::Get().Reset();
    GameObject& ball = Ball("Ball", {0, 10, 0});  // with gravity
    auto& body = *ball.GetComponent<Rigidbody>();
    body.constraints = c.constraints;
    Steps(1);
    body.AddForce({5, 0, 0}, ForceMode::VelocityChange);
    body.AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    Steps(10);
    const Vector3 p = ball.transform().position();
    // The limits of 0.1 lie well below free motion: 5 m/s for 0.2 s covers 1 m, and eleven steps
    // of falling drop the ball by about 0.25 m.
    EXPECT_EQ(std::fabs(p.x) > 0.1f, c.movesX) << c.constraints;
    EXPECT_EQ(p.y < 9.9f, c.movesY) << c.constraints;
    EXPECT_EQ(std::fabs(body.angularVelocity().y) > 0.1f, c.spins) << c.constraints;
  }
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushes) {
  Physics::SetGravity({});
  GameObject& pusher = Box("Pusher", {0, 0, 0}, {1, 1, 1});
  auto& body = pusher.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  Rigidbody& ball = *Ball("Ball", {2, 0, 0}).GetComponent<Rigidbody>();
  body.AddForce({100, 0, 0}, ForceMode::Impulse);  // ignored
  for (int i = 0; i < 25; ++i) {
    // Moving 0.05 m per 0.02 s step makes 2.5 m/s, a speed the body can only take from its
    // transform. With half a width of 0.5 and a ball radius of 0.5, they touch when the pusher
    // reaches x = 1, at the 20th step.
    pusher.transform().SetPosition({0.05f * static_cast<float>(i + 1), 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 1.25f, 1e-5f);
  EXPECT_GT(ball.velocity().x, 1.0f);  // met at 2.5 m/s

  // A jump far away is a teleport: nothing on the way is swept along.
  Rigidbody& bystander = *Ball("Bystander", {20, 0, 0}).GetComponent<Rigidbody>();
  // Treated as motion, the 38.75 m from x = 1.25 in one step would be over 1900 m/s, straight
  // through the bystander at x = 20.
  pusher.transform().SetPosition({40, 0, 0});
  Steps(2);
  EXPECT_EQ(bystander.velocity(), Vector3{});

  // Made dynamic again, it falls under gravity.
  Physics::SetGravity({0, -9.81f, 0});
  body.SetIsKinematic(false);
  Steps(10);
  EXPECT_LT(pusher.transform().position().y, -0.1f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndKeepsVelocity) {
  Rigidbody& body = FreeBall();
  body.SetVelocity({0, 0, 1});
  Steps(1);
  body.transform().SetPosition({100, 0, 0});
  Steps(1);
  EXPECT_NEAR(body.transform().position().x, 100.0f, 1e-4f);
  // Setting the position also put z back to 0, dropping the 0.02 of the first step. One more step
  // at 1 m/s gives 0.02 again, not 0.04.
  EXPECT_NEAR(body.transform().position().z, 0.02f, 1e-4f);
  EXPECT_NEAR(body.velocity().z, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DragAndSpinLimit) {
  Rigidbody& body = FreeBall();
  body.drag = 1.0f;
  body.maxAngularVelocity = 3.0f;
  body.SetVelocity({10, 0, 0});
  body.SetAngularVelocity({0, 50, 0});
  Steps(50);  // one second
  // Continuous decay gives 10 / e = 3.68. Losing 2% in each of 50 steps gives 3.64, which the
  // tolerance of 0.05 also admits.
  EXPECT_NEAR(body.velocity().x, 10.0f * std::exp(-1.0f), 0.05f);
  EXPECT_NEAR(body.angularVelocity().magnitude(), 3.0f, 1e-3f);
}

TEST_F(RigidbodyTest, CentreOfMassFollowsCollidersUnlessSet) {
  Physics::SetGravity({});
  GameObject& o = GameObject::Create("Dumbbell");
  o.AddComponent<BoxCollider>(BoxColliderDef{.center = {-1, 0, 0}, .size = {1, 1, 1}});
  o.AddComponent<BoxCollider>(BoxColliderDef{.center = {2, 0, 0}, .size = {2, 1, 1}});  // twice the volume
  auto& body = o.AddComponent<Rigidbody>();
  Steps(1);
  // Weighted by volume: (1 × -1 + 2 × 2) / 3 = 1.
  ExpectNear(body.centerOfMass(), {1, 0, 0}, 1e-4f);
  body.SetCenterOfMass({0, -0.5f, 0});
  // Read without a step in between, so the new centre has to count at once. The object sits
  // unturned at the origin, which makes the world point equal to the local one.
  ExpectNear(body.worldCenterOfMass(), {0, -0.5f, 0}, 1e-4f);
  // The object stays where it is; only the point it turns about moves.
  Steps(1);
  ExpectNear(o.transform().position(), {0, 0, 0}, 1e-5f);
}

TEST_F(RigidbodyTest, ABodyAtRestSleepsAndAnyPushWakesIt) {
  Ground();
  GameObject& ball = Ball("Ball", {0, 0.5f, 0});
  auto& body = *ball.GetComponent<Rigidbody>();
  Steps(200);
  EXPECT_TRUE(body.IsSleeping());
  body.AddForce({0, 0, 3}, ForceMode::VelocityChange);
  // The push itself has to wake the body, before the next step runs.
  EXPECT_FALSE(body.IsSleeping());
  Steps(5);
  EXPECT_GT(ball.transform().position().z, 0.1f);

  // Asleep again, it is pushed by a wall moved into it, and falls when the ground goes.
  body.SetVelocity({});
  // Stopping the roll by hand lets the ball fall asleep within the next 200 steps.
  body.SetAngularVelocity({});
  Steps(200);
  ASSERT_TRUE(body.IsSleeping());
  const float z = ball.transform().position().z;
  // The wall has no Rigidbody, only a collider moved through its transform. Its front face starts
  // 2 m behind the ball's surface and advances 3 m in all, so it arrives after about 20 steps and
  // pushes for the remaining 10.
  GameObject& wall = Box("Wall", {0, 0.5f, z - 3}, {4, 2, 1});
  Steps(1);
  for (int i = 1; i <= 30; ++i) {
    wall.transform().SetPosition({0, 0.5f, z - 3 + 0.1f * static_cast<float>(i)});
    Steps(1);
  }
  EXPECT_GT(ball.transform().position().z, z + 0.3f);
  wall.SetActive(false);
  body.SetVelocity({});
  body.SetAngularVelocity({});
  Steps(200);
  ASSERT_TRUE(body.IsSleeping());
  GameObject::Find("Ground")->SetActive(false);
  // Ten steps of free fall drop the ball by about 0.22 m, from 0.5 to 0.28, so it has to wake
  // almost immediately to get below 0.3.
  Steps(10);
  EXPECT_LT(ball.transform().position().y, 0.3f);
}

}  // namespace

namespace {
TEST_F(RigidbodyTest, ARunRepeatsExactlyWhateverTheProcessSimulatedBeforeIt) {
  // A pile of boxes and balls tumbling onto each other, where the order in
  // which contacts are solved shows in where everything ends up; the sum of
  // the final positions, to compare two runs.
  auto tumblingPile = [](int count) {
    Ground(60);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
      const Vector3 at{0.9f * static_cast<float>(i % 5), 1.0f + 0.8f * static_cast<float>(i),
                       0.7f * static_cast<float>(i % 3)};
      GameObject& o = i % 2 ? Ball("Ball", at, 0.45f, 1.0f) : Box("Box", at, {0.8f, 0.8f, 0.8f});
      // Ball() returns an object that already has a Rigidbody; Box() gives only the collider.
      if (i % 2 == 0) o.AddComponent<Rigidbody>();
      bodies.push_back(o.GetComponent<Rigidbody>());
    }
    Steps(200);
    double sum = 0;
    for (const Rigidbody* b : bodies) {
      const Vector3 p = b->transform().position();
      // A different weight for each axis keeps changes on two axes from simply cancelling, as they
      // could in a plain sum.
      sum += p.x * 3.0 + p.y * 5.0 + p.z * 7.0;
    }
    return sum;
  };
  const double first = tumblingPile(12);
  Runtime::Get().Reset();
  tumblingPile(150);  // a bigger scene leaves Bullet's broadphase another shape
  Runtime::Get().Reset();
  // Compared for exact equality, since a tolerance would hide a small change in solving order. The
  // sum of the 150-body run is dropped: it serves only to disturb state between the two equal
  // runs.
  EXPECT_EQ(tumblingPile(12), first);
}

TEST_F(RigidbodyTest, ASolidSwitchedOnUnderASleepingBodyWakesItAndPushesItClear) {
  Ground();
  GameObject& crate = GameObject::Create("Crate");
  crate.transform().SetPosition({0, 0.5f, 0});
  crate.AddComponent<BoxCollider>(BoxColliderDef{.size = {3, 1, 1.5f}});
  Rigidbody& body = crate.AddComponent<Rigidbody>(RigidbodyDef{.mass = 50});
  // The block reaches from the ground to 0.8, inside the crate's 0 to 1, and sticks out of it
  // along z. It has to stay inactive while the crate settles, or the crate would never rest on the
  // ground.
  GameObject& block = Box("Block", {0, 0.4f, 0}, {0.8f, 0.8f, 4});
  block.SetActive(false);
  Steps(200);  // settled on the ground and asleep
  ASSERT_TRUE(body.IsSleeping());
  block.SetActive(true);  // rises through the crate's middle
  Steps(1);
  EXPECT_FALSE(body.IsSleeping());
  Steps(100);
  // Lying on the block, the crate's centre would be at 0.8 + 0.5 = 1.3, a rise of 0.8.
  EXPECT_GT(crate.transform().position().y - 0.5f, 0.6f) << "lifted on top of the block or pushed off it";
}
}  // namespace
