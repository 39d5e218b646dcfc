// The math conventions: Y up, Z forward, X right; degrees; Euler Z, X, Y.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "RuntimeFixture.h"
#include "VectorExpect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"

namespace {
// Absorbs the rounding of float trigonometry; results that should be exact are compared with
// EXPECT_EQ instead.
constexpr float kTolerance = 1e-4f;

// The order of the Euler turns shows in two cases. With 90 degrees of yaw and roll, up goes to the
// left first and then forward. With 90 degrees of pitch and yaw, forward goes down and the yaw
// leaves it there; yaw first would have ended at the right.
TEST(MathTest, RotationsTurnAxesTheConventionalWay) {
  struct Case {
    const char* what;
    Quaternion rotation;
    Vector3 input, expected;
  } cases[] = {
      {"positive yaw turns forward to the right", Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
      {"positive pitch turns forward down", Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
      {"positive roll turns up to the left", Quaternion::Euler(0, 0, 90), Vector3::up(), Vector3::left()},
      {"Z first, then X, then Y", Quaternion::Euler(0, 90, 90), Vector3::up(), Vector3::forward()},
      {"X before Y", Quaternion::Euler(90, 90, 0), Vector3::forward(), Vector3::down()},
      {"look rotation right", Quaternion::LookRotation(Vector3::right()), Vector3::forward(), Vector3::right()},
      {"look rotation keeps up", Quaternion::LookRotation({1, 0, 1}), Vector3::up(), Vector3::up()},
      {"look rotation tilted", Quaternion::LookRotation({0, 1, 1}), Vector3::forward(), Vector3{0, 1, 1}.normalized()},
      {"look rotation straight up", Quaternion::LookRotation(Vector3::up()), Vector3::forward(), Vector3::up()},
      {"look rotation zero is identity", Quaternion::LookRotation(Vector3::zero()), Vector3::forward(),
       Vector3::forward()},
      {"angle axis", Quaternion::AngleAxis(-90, Vector3::up()), Vector3::forward(), Vector3::left()},
      {"from-to", Quaternion::FromToRotation(Vector3::up(), Vector3::right()), Vector3::up(), Vector3::right()},
      {"slerp halfway", Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f),
       Vector3::forward(), Vector3{1, 0, 1}.normalized()},
      {"slerp clamps t", Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 3.0f),
       Vector3::forward(), Vector3::right()},
  };
  // Compares turned vectors, not quaternion components, because a quaternion and its negative are
  // the same rotation.
  for (const Case& c : cases) ExpectNear(c.rotation * c.input, c.expected, kTolerance, c.what);
}

TEST(MathTest, EulerAnglesReadBackInZeroTo360) {
  // Angles in degrees. Negative or large inputs come back in the range from 0 up to 360: -30 as
  // 330, 370 as 10. Every pitch stays well away from straight up or down, where several sets of
  // angles describe the same rotation.
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{30, 200, 10}, {30, 200, 10}}, {{-30, 0, 0}, {330, 0, 0}}, {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, 370}, {0, 0, 10}},      {{10, 20, 30}, {10, 20, 30}}, {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    ExpectNear(e, c.out, kTolerance, "euler round trip");
  }
}

TEST(MathTest, ScalarAndVectorHelpers) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::forward()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::left(), Vector3::forward()), 90.0f) << "unsigned";
  // A zero vector has no direction, so the angle is defined as 0 rather than coming out as
  // not-a-number.
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::forward()), 0.0f);
  // A t outside 0 to 1 is clamped: 2 gives the end value 10, and -1 the start value 0. The last
  // case runs downwards, 10 - 0.25 × 10 = 7.5.
  struct LerpCase {
    float a, b, t, expected;
  } lerps[] = {{0, 10, 0.5f, 5}, {0, 10, 2, 10}, {0, 10, -1, 0}, {10, 0, 0.25f, 7.5f}};
  for (auto c : lerps) EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.expected);
  EXPECT_FLOAT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_FLOAT_EQ(Mathf::Clamp(2, 0, 3), 2);
  // The bounds are swapped here. Testing the lower one first gives 3; testing the upper one first
  // would give 1.
  EXPECT_FLOAT_EQ(Mathf::Clamp(2, 3, 1), 3) << "lo wins when x < lo";
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), (Vector3{3, 0, 0}));
  // The step of 3 is longer than the way left, so the result is the target itself and never a
  // point beyond it.
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), (Vector3{1, 0, 0}));
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 2, 2}, 5), (Vector3{2, 2, 2}));
  // The short way across 360, not -340.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
}

using TransformTest = RuntimeFixture;

TEST_F(TransformTest, WorldPosesFollowTheChainOfParents) {
  auto& car = GameObject::Create("car");
  auto& wheel = GameObject::Create("wheel", &car.transform());
  // Set before the car has its pose, so the wheel's world position has to follow from changes made
  // to the parent later.
  wheel.transform().SetLocalPosition({1, 0, 2});
  car.transform().SetPosition({10, 0, 0});
  car.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  car.transform().SetLocalScale({2, 2, 2});
  // The offset (1, 0, 2) doubles to (2, 0, 4), the yaw of 90 turns that into (4, 0, -2), and the
  // car's position adds 10 to x.
  ExpectNear(wheel.transform().position(), {14, 0, -2}, kTolerance, "child follows the parent's pose and scale");
  ExpectNear(wheel.transform().forward(), Vector3::right(), kTolerance, "child turns with the parent");
  ExpectNear(car.transform().InverseTransformPoint(wheel.transform().position()), {1, 0, 2}, kTolerance, "inverse");

  // The car is turned and scaled by now, so the setter must convert the world position into the
  // parent's space before storing it.
  wheel.transform().SetPosition({0, 5, 0});
  ExpectNear(wheel.transform().position(), {0, 5, 0}, kTolerance, "world setter under a parent");

  // The world scale of 2 came from the car alone, so detaching has to write it into the wheel's
  // own local scale.
  wheel.transform().SetParent(nullptr);
  ExpectNear(wheel.transform().position(), {0, 5, 0}, kTolerance, "reparenting keeps the world pose");
  ExpectNear(wheel.transform().lossyScale(), {2, 2, 2}, kTolerance, "and the world scale");

  // Attaching the car and detaching it again is allowed and leaves both as roots. Once the wheel
  // hangs under the car, the last call would close a loop and is refused. In a loop the walk up
  // the parents would have no end.
  car.transform().SetParent(&wheel.transform());
  car.transform().SetParent(nullptr);
  wheel.transform().SetParent(&car.transform());
  car.transform().SetParent(&wheel.transform());
  EXPECT_TRUE(Logged("under its own child"));
  EXPECT_EQ(car.transform().parent(), nullptr);
}

// World poses are kept after a read, so a change to an ancestor must make the kept pose of
// everything below it stale.
TEST_F(TransformTest, AWorldPoseReadOnceFollowsEveryChangeAboveIt) {
  // A chain read after each change, against the same chain built afresh
  // from the same local values (nothing of it read before).
  auto chain = [](const char* name) {
    auto& root = GameObject::Create(std::string(name) + " root");
    auto& mid = GameObject::Create(std::string(name) + " mid", &root.transform());
    auto& leaf = GameObject::Create(std::string(name) + " leaf", &mid.transform());
    mid.transform().SetLocalPosition({0, 1, 2});
    leaf.transform().SetLocalPosition({1, 0, 0});
    return std::array<Transform*, 3>{&root.transform(), &mid.transform(), &leaf.transform()};
  };
  const std::array<Transform*, 3> kept = chain("kept");
  auto& other = GameObject::Create("other");
  other.transform().SetPosition({0, 0, 5});
  struct Case {
    const char* what;
    // Gets only the root and the middle object. The leaf is never changed itself, so whatever it
    // shows must come from above.
    std::function<void(Transform& root, Transform& mid)> change;
  } cases[] = {
      {"root moved", [](Transform& r, Transform&) { r.SetPosition({3, 0, 0}); }},
      {"root turned", [](Transform& r, Transform&) { r.SetRotation(Quaternion::Euler(0, 30, 0)); }},
      {"root scaled", [](Transform& r, Transform&) { r.SetLocalScale({2, 1, 2}); }},
      {"mid turned in place", [](Transform&, Transform& m) { m.Rotate({0, 0, 45}); }},
      {"mid moved locally", [](Transform&, Transform& m) { m.SetLocalPosition({0, 2, 0}); }},
      {"mid turned locally", [](Transform&, Transform& m) { m.SetLocalEulerAngles({10, 0, 0}); }},
      {"mid under another parent", [&](Transform&, Transform& m) { m.SetParent(&other.transform(), false); }},
      {"mid back under the root", [](Transform& r, Transform& m) { m.SetParent(&r); }},
  };
  // The changes pile up on the same chain, so the order of the cases matters: the last one undoes
  // the parent set by the one before.
  for (const Case& c : cases) {
    (void)kept[2]->position();  // the world pose is kept from here on
    (void)kept[2]->rotation();
    // Taken after the pose has been read, so it belongs to the pose that is kept now.
    const std::uint32_t version = kept[2]->poseVersion();
    c.change(*kept[0], *kept[1]);
    (void)kept[2]->position();  // read by someone else first: a follower must still see the change
    // The version has to differ even though the read above has already refreshed the pose. That
    // includes the last case, where mid keeps its world pose while changing parents.
    EXPECT_NE(kept[2]->poseVersion(), version) << c.what;
    const std::array<Transform*, 3> fresh = chain("fresh");
    for (size_t i = 0; i < 3; ++i) {
      // True only for the middle object while it hangs under other. The parent is set before the
      // local values are copied, so they are taken relative to the right one.
      if (kept[i]->parent() == &other.transform()) fresh[i]->SetParent(&other.transform(), false);
      fresh[i]->SetLocalPosition(kept[i]->localPosition());
      fresh[i]->SetLocalRotation(kept[i]->localRotation());
      fresh[i]->SetLocalScale(kept[i]->localScale());
    }
    // Exact equality is fair here: the same local values under the same parents go through the
    // same arithmetic, so any difference points to a stale pose.
    EXPECT_EQ(kept[2]->position(), fresh[2]->position()) << c.what;
    EXPECT_EQ(kept[2]->rotation(), fresh[2]->rotation()) << c.what;
    for (Transform* t : fresh) Destroy(t->gameObject());
    // Lets the destruction finish, so the comparison chains don't add up from case to case.
    Frames(1);
  }
}
}  // namespace
