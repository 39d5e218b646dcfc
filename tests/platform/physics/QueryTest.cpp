#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/MeshCollider.h"

namespace {

// A row of things along +x from the origin, each 1 m wide:
//   Near box at x = 5 (layer 0), Zone trigger at x = 10, Far box at x = 15 (layer 9),
//   a static mesh floor at y = -6.
class QueryTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Box("Near", {5, 0, 0}, {1, 1, 1});
    Box("Zone", {10, 0, 0}, {1, 1, 1}, true);
    Box("Far", {15, 0, 0}, {1, 1, 1}).SetLayer(9);
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0, -6, 0});
    floor.AddComponent<MeshCollider>(MeshColliderDef{
        .vertices = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}, .triangles = {0, 2, 1, 0, 3, 2}});
  }
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->gameObject().name);
    return names;
  }
};

TEST_F(QueryTest, RaycastFindsTheClosestHitThatPassesTheFilter) {
  const int all = LayerMask::kAll;
  struct Case {
    const char* what;
    Vector3 origin, direction;
    float maxDistance;
    int mask;
    QueryTriggers triggers;
    const char* expected;  // nullptr for a miss
    float distance;
  } cases[] = {
      {"closest", {0, 0, 0}, {1, 0, 0}, 100, all, QueryTriggers::Hit, "Near", 4.5f},
      {"too short", {0, 0, 0}, {1, 0, 0}, 4, all, QueryTriggers::Hit, nullptr, 0},
      {"masked out", {0, 0, 0}, {1, 0, 0}, 100, 1 << 9, QueryTriggers::Hit, "Far", 14.5f},
      {"trigger hit", {7, 0, 0}, {1, 0, 0}, 100, all, QueryTriggers::Hit, "Zone", 2.5f},
      {"trigger ignored", {7, 0, 0}, {1, 0, 0}, 100, all, QueryTriggers::Ignore, "Far", 7.5f},
      {"mesh below", {0, 0, 0}, {0, -3, 0}, 100, all, QueryTriggers::Hit, "Floor", 6.0f},
      {"miss upwards", {0, 0, 0}, {0, 1, 0}, 100, all, QueryTriggers::Hit, nullptr, 0},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, all, QueryTriggers::Hit, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(got, c.expected != nullptr) << c.what;
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers), got) << c.what;
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject().name, c.expected) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    const Vector3 d = c.direction.normalized();
    EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + d * c.distance), 0.0f, 1e-3f) << c.what;
    EXPECT_NEAR(Vector3::Dot(hit.normal, d), -1.0f, 1e-3f) << c.what;  // faces the caster
  }
}

TEST_F(QueryTest, RaycastEachGivesEveryRayItsOwnClosestHit) {
  // Rays from round the origin in every direction, some long, one too short,
  // one without a direction: in one batch, each as Raycast alone finds it.
  const std::vector<Ray> rays = {{{0, 0, 0}, {1, 0, 0}, 100},   {{0, 0, 0}, {1, 0, 0}, 4},
                                 {{7, 0, 0}, {1, 0, 0}, 100},   {{0, 0, 0}, {0, -3, 0}, 100},
                                 {{0, 0, 0}, {0, 1, 0}, 100},   {{0, 0, 0}, {0, 0, 0}, 100},
                                 {{0, 1, 0}, {1, -0.3f, 0}, 30}, {{20, 0, 0}, {-1, 0, 0.02f}, 50}};
  for (QueryTriggers triggers : {QueryTriggers::Hit, QueryTriggers::Ignore}) {
    std::vector<RaycastHit> hits(rays.size(), RaycastHit{{9, 9, 9}, {}, -1.0f, nullptr});
    Physics::RaycastEach(rays, hits, LayerMask::kAll, triggers);
    for (size_t i = 0; i < rays.size(); ++i) {
      RaycastHit alone;
      const bool got = Physics::Raycast(rays[i].origin, rays[i].direction, alone, rays[i].maxDistance,
                                        LayerMask::kAll, triggers);
      ASSERT_EQ(hits[i].collider != nullptr, got) << "ray " << i;
      if (!got) continue;
      EXPECT_EQ(hits[i].collider, alone.collider) << "ray " << i;
      EXPECT_EQ(hits[i].distance, alone.distance) << "ray " << i;
      EXPECT_EQ(hits[i].point, alone.point) << "ray " << i;
      EXPECT_EQ(hits[i].normal, alone.normal) << "ray " << i;
    }
  }
}

TEST_F(QueryTest, RaycastAllReturnsEveryHitNearestFirst) {
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0})), (std::vector<std::string>{"Near", "Zone", "Far"}));
  EXPECT_EQ(Names(Physics::RaycastAll({20, 0, 0}, {-1, 0, 0}, 100, LayerMask::kAll, QueryTriggers::Ignore)),
            (std::vector<std::string>{"Far", "Near"}));
  // A closed mesh crossed at two faces is one hit, at the nearer face.
  GameObject& crate = GameObject::Create("Crate");
  crate.transform().SetPosition({0, 0, 20});
  MeshColliderDef cube;
  for (int i = 0; i < 8; ++i) cube.vertices.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
  cube.triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  crate.AddComponent<MeshCollider>(std::move(cube));
  auto hits = Physics::RaycastAll({0, 0, 10}, {0, 0, 1});
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Crate"}));
  EXPECT_NEAR(hits[0].distance, 9.0f, 1e-3f);
}

TEST_F(QueryTest, SphereCastAllSweepsItsWidthInOrder) {
  // Half a metre beside the line: a ray misses, a sphere of 0.6 meets every box.
  const Vector3 origin{0, 1.0f, 0};
  EXPECT_TRUE(Physics::RaycastAll(origin, {1, 0, 0}).empty());
  auto hits = Physics::SphereCastAll(origin, 0.6f, {1, 0, 0}, 100);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Near", "Zone", "Far"}));
  ASSERT_EQ(hits.size(), 3u);
  // It first touches the box's upper edge, 0.5 below and 0.33 ahead of its centre.
  EXPECT_NEAR(hits[0].distance, 4.5f - std::sqrt(0.6f * 0.6f - 0.5f * 0.5f), 0.05f);
  // Starting inside the near box's reach, it is hit at once.
  hits = Physics::SphereCastAll({5, 0.9f, 0}, 0.6f, {1, 0, 0}, 3, LayerMask::kAll, QueryTriggers::Ignore);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Near"}));
  EXPECT_EQ(hits[0].distance, 0.0f);
}

TEST_F(QueryTest, OverlapSphereFindsEachColliderOnce) {
  auto found = Physics::OverlapSphere({10, 0, 0}, 5.2f);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Zone", "Far"}));
  EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 5.2f, 1 << 9).size(), 1u);
  EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 1.0f, LayerMask::kAll, QueryTriggers::Ignore).size(), 0u);
  EXPECT_TRUE(Physics::OverlapSphere({10, 0, 0}, 0.0f).empty());
}

TEST_F(QueryTest, QueriesSeePartsOfBodiesAndForgetRemovedObjectsAtOnce) {
  GameObject& car = GameObject::Create("Car");
  car.transform().SetPosition({0, 0, 5});
  auto& body = car.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  GameObject& bumper = GameObject::Create("Bumper", &car.transform());
  bumper.transform().SetLocalPosition({0, 0, -2});
  bumper.AddComponent<BoxCollider>();
  car.AddComponent<BoxCollider>(BoxColliderDef{.size = {2, 1, 2}});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Bumper");
  EXPECT_EQ(hit.rigidbody(), &body);
  EXPECT_EQ(&hit.transform(), &car.transform());

  // Deactivated or being destroyed: gone from queries in the same frame.
  bumper.SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Car");
  Destroy(car);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::kAll));
}

}  // namespace

TEST_F(QueryTest, SceneryIsFoundWhereItStandsAfterTheNextStep) {
  // A wall box under a parent, in the way of a ray along +z from the origin.
  GameObject& gate = GameObject::Create("Gate");
  gate.transform().SetPosition({0, 0, 20});
  GameObject& wall = GameObject::Create("Wall", &gate.transform());
  auto& box = wall.AddComponent<BoxCollider>();
  const auto hitAt = [] {
    RaycastHit hit;
    return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100) ? hit.distance : -1.0f;
  };
  Steps(1);
  EXPECT_NEAR(hitAt(), 19.5f, 1e-3f);
  struct Case {
    const char* what;
    std::function<void()> change;
    float distance;
  } cases[] = {
      {"the parent moved", [&] { gate.transform().SetPosition({0, 0, 30}); }, 29.5f},
      // Someone reads the new pose before the step: the wall still follows.
      {"moved and read", [&] { wall.transform().SetLocalPosition({0, 0, -5}); (void)wall.transform().position(); }, 24.5f},
      {"a new centre", [&] { box.SetCenter({0, 0, 2}); }, 26.5f},
  };
  for (const Case& c : cases) {
    c.change();
    Steps(1);
    EXPECT_NEAR(hitAt(), c.distance, 1e-3f) << c.what;
  }
}

TEST_F(QueryTest, CastsLookPastTheCastersOwnBodyAndItsTriggers) {
  // A car at the origin with a body collider and a trigger around it, and a
  // cast from behind it along +x at the row: its own parts are in the way.
  GameObject& car = GameObject::Create("Car");
  auto& body = car.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  car.AddComponent<BoxCollider>(BoxColliderDef{.size = {2, 1, 2}});
  GameObject& sensor = GameObject::Create("Sensor", &car.transform());
  sensor.AddComponent<BoxCollider>(BoxColliderDef{.size = {3, 3, 3}, .isTrigger = true});
  GameObject& other = GameObject::Create("Other");
  other.transform().SetPosition({2.5f, 0, 0});
  auto& otherBody = other.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  other.AddComponent<BoxCollider>(BoxColliderDef{.size = {0.5f, 0.5f, 0.5f}});

  const Vector3 from{-3, 0, 0}, along{1, 0, 0};
  const int all = LayerMask::kAll;
  struct Case {
    const char* what;
    QueryTriggers triggers;
    const Rigidbody* ignore;
    std::vector<std::string> hits;
  } cases[] = {
      {"everything", QueryTriggers::Hit, nullptr, {"Sensor", "Car", "Other", "Near", "Zone", "Far"}},
      {"own body skipped", QueryTriggers::Hit, &body, {"Other", "Near", "Zone", "Far"}},
      {"own body and triggers skipped", QueryTriggers::Ignore, &body, {"Other", "Near", "Far"}},
      {"another body skipped", QueryTriggers::Ignore, &otherBody, {"Car", "Near", "Far"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(Physics::RaycastAll(from, along, 100, all, c.triggers, c.ignore)), c.hits) << c.what;
    EXPECT_EQ(Names(Physics::SphereCastAll(from, 0.1f, along, 100, all, c.triggers, c.ignore)), c.hits) << c.what;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(from, along, hit, 100, all, c.triggers, c.ignore)) << c.what;
    EXPECT_EQ(hit.collider->gameObject().name, c.hits.front()) << c.what;
    EXPECT_TRUE(Physics::Raycast(from, along, 100, all, c.triggers, c.ignore)) << c.what;
  }
}

TEST_F(QueryTest, NonAllocCastsFillTheCallersBufferNearestFirst) {
  RaycastHit buffer[8];
  const RaycastHit untouched{{9, 9, 9}, {}, -1.0f, nullptr};
  auto names = [&](int count) { return Names(std::vector<RaycastHit>(buffer, buffer + count)); };

  // Room to spare: the same hits as the allocating form, and nothing past them written.
  std::fill(std::begin(buffer), std::end(buffer), untouched);
  int n = Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, buffer);
  EXPECT_EQ(names(n), Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0})));
  EXPECT_NEAR(buffer[0].distance, 4.5f, 1e-3f);
  EXPECT_EQ(buffer[n].distance, -1.0f);
  n = Physics::SphereCastNonAlloc({0, 1.0f, 0}, 0.6f, {1, 0, 0}, buffer, 100, LayerMask::kAll, QueryTriggers::Ignore);
  EXPECT_EQ(names(n), (std::vector<std::string>{"Near", "Far"}));

  // A buffer too small keeps the nearest hits; an empty one gets none.
  n = Physics::RaycastNonAlloc({20, 0, 0}, {-1, 0, 0}, std::span(buffer, 2));
  EXPECT_EQ(names(n), (std::vector<std::string>{"Far", "Zone"}));
  EXPECT_EQ(Physics::SphereCastNonAlloc({0, 1.0f, 0}, 0.6f, {1, 0, 0}, std::span(buffer, 1)), 1);
  EXPECT_EQ(buffer[0].collider->gameObject().name, "Near");
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, std::span<RaycastHit>()), 0);

  // Misses and bad input write nothing.
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 1, 0}, buffer), 0);
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 0}, buffer), 0);
  EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.0f, {1, 0, 0}, buffer), 0);
}

// Ray hits on boxes, spheres and meshes, standing alone or as parts of a body,
// rotated and far from the origin: each ray is aimed in the shape's own frame
// at a known point of a face (away from its edges), so the hit is known exactly.
TEST(RayHitTest, RaysMeetEveryShapeWhereItsGeometrySays) {
  enum class Kind { Box, Sphere, Mesh, BodyPart };
  struct Case {
    const char* what;
    Kind kind;
    Vector3 position, euler;
    Vector3 size;         // box or mesh extents; x is the sphere's radius
    Vector3 localTarget;  // on the surface, in the shape's frame
    Vector3 localNormal;  // the surface's outward normal there
    Vector3 localDirection;
    float distance;  // from the ray's origin to the target
  } cases[] = {
      {"box top, straight down", Kind::Box, {0, -0.5f, 0}, {}, {160, 1, 160}, {3, 0.5f, -7}, {0, 1, 0}, {0, -1, 0}, 0.65f},
      {"box top, slanted", Kind::Box, {0, -0.5f, 0}, {}, {160, 1, 160}, {-20, 0.5f, 11}, {0, 1, 0}, {0.3f, -1, 0.2f}, 2},
      {"tilted ramp", Kind::Box, {30, 0.9f, -20}, {-10, 0, 0}, {8, 1, 14}, {1, 0.5f, 2}, {0, 1, 0}, {0, -1, 0.1f}, 0.6f},
      {"turned wall side", Kind::Box, {0, 1.5f, 80}, {0, 35, 0}, {162, 3, 1}, {10, 0.2f, -0.5f}, {0, 0, -1}, {0.2f, 0, 1}, 5},
      {"box far away", Kind::Box, {1500, 40, -2200}, {5, 60, -3}, {40, 2, 40}, {4, 1, -6}, {0, 1, 0}, {0, -1, 0}, 0.7f},
      {"box underside", Kind::Box, {5, 3, 5}, {0, 0, 12}, {4, 1, 4}, {0.5f, -0.5f, 0.5f}, {0, -1, 0}, {0.1f, 1, 0}, 1},
      {"sphere pole", Kind::Sphere, {0, 1.2f, 0}, {}, {1.2f, 0, 0}, {0, 1.2f, 0}, {0, 1, 0}, {0, -1, 0}, 0.65f},
      {"sphere flank", Kind::Sphere, {-900, 2, 1300}, {}, {1.5f, 0, 0}, {0.9f, 0.6f, 1.0392305f}, {0.6f, 0.4f, 0.6928203f},
       {-1, -0.3f, -0.2f}, 3},
      {"mesh floor", Kind::Mesh, {0, -0.5f, 0}, {}, {160, 1, 160}, {-3, 0.5f, 9}, {0, 1, 0}, {0, -1, 0}, 0.65f},
      {"mesh far and turned", Kind::Mesh, {-1800, 12, 900}, {8, 120, 0}, {30, 2, 30}, {5, 1, 5}, {0, 1, 0},
       {0.1f, -1, 0}, 1.5f},
      {"part of a body, turned", Kind::BodyPart, {700, 3, -400}, {0, 70, 5}, {1.8f, 0.5f, 4}, {0.3f, -0.25f, 1},
       {0, -1, 0}, {0, 1, 0.05f}, 0.4f},
  };
  for (const Case& c : cases) {
    Runtime::Get().Reset();
    GameObject& o = GameObject::Create("Shape");
    o.transform().SetPositionAndRotation(c.position, Quaternion::Euler(c.euler));
    switch (c.kind) {
      case Kind::Box: o.AddComponent<BoxCollider>(BoxColliderDef{.size = c.size}); break;
      case Kind::Sphere: o.AddComponent<SphereCollider>(SphereColliderDef{.radius = c.size.x}); break;
      case Kind::Mesh: {
        MeshColliderDef mesh;
        AppendBoxTriangles({}, c.size, mesh.vertices);
        for (int i = 0; i < static_cast<int>(mesh.vertices.size()); ++i) mesh.triangles.push_back(i);
        o.AddComponent<MeshCollider>(std::move(mesh));
        break;
      }
      case Kind::BodyPart: {
        // A car-like body: the part is offset from the body and there is a second part beside it.
        o.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
        GameObject& part = GameObject::Create("Part", &o.transform());
        part.transform().SetLocalPosition({0, 0.4f, 0.2f});
        part.AddComponent<BoxCollider>(BoxColliderDef{.size = c.size});
        GameObject& cabin = GameObject::Create("Cabin", &o.transform());
        cabin.transform().SetLocalPosition({0, 1.0f, -0.5f});
        cabin.AddComponent<BoxCollider>(BoxColliderDef{.size = {1.4f, 0.6f, 2}});
        break;
      }
    }
    // The frame the target is given in: the shape's own (the part's, on a body).
    const Transform& frame = c.kind == Kind::BodyPart ? *o.transform().Find("Part") : o.transform();
    const Vector3 target = frame.TransformPoint(c.localTarget);
    const Vector3 direction = frame.TransformDirection(c.localDirection.normalized());
    const Vector3 normal = frame.TransformDirection(c.localNormal.normalized());
    const Vector3 origin = target - direction * c.distance;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, direction, hit, c.distance + 1.0f)) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(Vector3::Distance(hit.point, target), 0.0f, 1e-3f) << c.what;
    EXPECT_NEAR(Vector3::Angle(hit.normal, normal), 0.0f, 0.1f) << c.what;
    auto all = Physics::RaycastAll(origin, direction, c.distance + 1.0f);
    ASSERT_FALSE(all.empty()) << c.what;
    EXPECT_NEAR(all[0].distance, c.distance, 1e-3f) << c.what;
    // Stopping short of the surface misses it; a ray from inside a solid shape sees no wall.
    EXPECT_FALSE(Physics::Raycast(origin, direction, c.distance - 0.01f)) << c.what;
    if (c.kind != Kind::Mesh) {
      EXPECT_FALSE(Physics::Raycast(target - normal * 0.1f, -normal, 0.05f)) << c.what;
    }
  }

  // Where two flush road boxes meet, a wheel's ray sees the flat top, not a
  // rounded edge tilted towards the seam.
  Runtime::Get().Reset();
  for (float z : {-5.0f, 5.0f}) {
    GameObject& road = GameObject::Create("Road");
    road.transform().SetPosition({0, -0.5f, z});
    road.AddComponent<BoxCollider>(BoxColliderDef{.size = {10, 1, 10}});
  }
  for (float z : {-0.01f, -0.001f, 0.0f, 0.001f, 0.01f}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 0.6f, z}, {0, -1, 0}, hit, 1.0f)) << z;
    EXPECT_NEAR(hit.distance, 0.6f, 1e-4f) << z;
    EXPECT_NEAR(Vector3::Angle(hit.normal, Vector3::up()), 0.0f, 0.01f) << z;
  }
  Runtime::Get().Reset();
}
