/*
 * Checks colliders from two sides: the triangles they give in world space, and whether they count
 * as static or belong to a body. The triangle tests append a shape's triangles to a plain list of
 * points, three to a triangle, and compare its bounds or single points with values worked out by
 * hand. The body tests add bodies and colliders in different orders and look at the link between
 * them.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "VectorExpect.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace {

class ColliderTest : public PhysicsFixture {};

// Takes the smallest value of each axis on its own, so the result need not be one of the points.
// The list must not be empty, because front() gives the starting value.
Vector3 MinOf(const std::vector<Vector3>& v) {
  Vector3 m = v.front();
  for (const auto& p : v) m = Vector3::Min(m, p);
  return m;
}
Vector3 MaxOf(const std::vector<Vector3>& v) {
  Vector3 m = v.front();
  for (const auto& p : v) m = Vector3::Max(m, p);
  return m;
}

TEST_F(ColliderTest, WorldTrianglesFollowTheTransformForEveryShape) {
  // Each shape, placed at (10, 2, 0), scaled by 2 and turned 90 degrees about up.
  GameObject& o = GameObject::Create("Shape");
  o.transform().SetPosition({10, 2, 0});
  o.transform().SetLocalScale({2, 2, 2});
  o.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  auto& box = o.AddComponent<BoxCollider>(BoxColliderDef{.center = {0, 1, 0}, .size = {1, 2, 3}});
  std::vector<Vector3> tris;
  box.AppendWorldTriangles(tris);
  // Six faces of two triangles with three points each.
  ASSERT_EQ(tris.size(), 36u);
  // Turned 90 degrees, the box's local z extent (3 × 2) lies along world x.
  ExpectNear(MinOf(tris), {7, 2, -1}, 1e-4f);
  // The centre's y of 1 is scaled to 2 and added to the object's 2, giving 4; the height of 4 then
  // reaches from 2 to 6.
  ExpectNear(MaxOf(tris), {13, 6, 1}, 1e-4f);

  auto& sphere = o.AddComponent<SphereCollider>(SphereColliderDef{.radius = 1});
  // The triangles are appended, so the box's must go before the sphere's are measured.
  tris.clear();
  sphere.AppendWorldTriangles(tris);
  ASSERT_FALSE(tris.empty());
  EXPECT_EQ(tris.size() % 3, 0u);
  // Flat triangles can only approximate a sphere, so points are checked to lie within the scaled
  // radius of 2, and the next check wants one right at the top.
  for (const auto& p : tris) EXPECT_LE(Vector3::Distance(p, {10, 2, 0}), 2.0f + 1e-4f);
  EXPECT_NEAR(MaxOf(tris).y, 4.0f, 1e-4f);

  auto& capsule = o.AddComponent<CapsuleCollider>(CapsuleColliderDef{.radius = 0.5f, .height = 3, .direction = 1});
  tris.clear();
  capsule.AppendWorldTriangles(tris);
  // The height of 3 includes the round ends and is scaled to 6, so the capsule reaches 3 above and
  // below y = 2.
  EXPECT_NEAR(MaxOf(tris).y, 2 + 3.0f, 1e-4f);
  EXPECT_NEAR(MinOf(tris).y, 2 - 3.0f, 1e-4f);

  auto& mesh = o.AddComponent<MeshCollider>(MeshColliderDef{.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, .triangles = {0, 1, 2}});
  tris.clear();
  mesh.AppendWorldTriangles(tris);
  ASSERT_EQ(tris.size(), 3u);
  ExpectNear(tris[1], {10, 2, -2}, 1e-4f);  // local x turns to world -z
}

TEST_F(ColliderTest, BadMeshIndicesAreDroppedWithAMessage) {
  GameObject& o = GameObject::Create("Mesh");
  auto& mesh = o.AddComponent<MeshCollider>(
      MeshColliderDef{.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, .triangles = {0, 1, 2, 0, 1, 7, 2}});
  // Of the seven indices, 0 1 2 is a good triangle, 0 1 7 points past the three vertices and the
  // last 2 is no full triangle. One triangle is left.
  EXPECT_EQ(mesh.triangles().size(), 3u);
  EXPECT_TRUE(Logged("bad vertex indices"));
}

TEST_F(ColliderTest, StaticMeansNoMovingBodyAndNoTrigger) {
  GameObject& wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
  GameObject& zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
  GameObject& ball = Ball("Ball", {0, 5, 0});
  GameObject& lift = Box("Lift", {0, 0, 0}, {1, 1, 1});
  lift.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  EXPECT_TRUE(wall.GetComponent<Collider>()->isStatic());
  EXPECT_FALSE(zone.GetComponent<Collider>()->isStatic());
  EXPECT_FALSE(ball.GetComponent<Collider>()->isStatic());
  // A kinematic body doesn't take the static state away, which is also why such a box shapes the
  // navigation mesh.
  EXPECT_TRUE(lift.GetComponent<Collider>()->isStatic());
}

TEST_F(ColliderTest, CollidersJoinTheNearestBodyWhicheverComesFirst) {
  // A car: body on the root, colliders on the root and on a child, added in both orders.
  GameObject& car = GameObject::Create("Car");
  // Added before the body exists, so the body has to pick it up when it arrives; `late` has to
  // find the body on its parent instead.
  auto& early = car.AddComponent<BoxCollider>(BoxColliderDef{.size = {2, 1, 4}});
  auto& body = car.AddComponent<Rigidbody>();
  GameObject& cabin = GameObject::Create("Cabin", &car.transform());
  auto& late = cabin.AddComponent<BoxCollider>(BoxColliderDef{.center = {0, 1, 0}});
  EXPECT_EQ(early.attachedRigidbody(), &body);
  EXPECT_EQ(late.attachedRigidbody(), &body);

  // Disabling the body leaves its colliders static; enabling takes them back.
  body.SetEnabled(false);
  EXPECT_EQ(early.attachedRigidbody(), nullptr);
  EXPECT_EQ(late.attachedRigidbody(), nullptr);
  body.SetEnabled(true);
  // The colliders were not touched in between, so the body itself must have claimed them again.
  EXPECT_EQ(late.attachedRigidbody(), &body);
}

}  // namespace
