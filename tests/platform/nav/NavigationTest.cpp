// The navigation service over a level's colliders: what counts as level
// geometry, rebuilding for another level, and the build on a scene load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// The box is centred on the object, so one that is 2 high and placed at y = 1 stands on a slab
// whose top is y = 0. `parent` ties the box to a level, which can then be switched on or off as a
// whole.
GameObject& Box(std::string name, Vector3 position, Vector3 size, Transform* parent = nullptr) {
  GameObject& object = GameObject::Create(std::move(name), parent);
  object.transform().SetPosition(position);
  object.AddComponent<BoxCollider>(BoxColliderDef{.size = size});
  return object;
}

// A 40 x 40 ground slab with its top at y = 0, under `parent`.
GameObject& Ground(Vector3 centre, Transform* parent = nullptr) {
  // The slab is 1 thick, so its middle goes 0.5 below `centre`. With a centre at x = -100 it spans
  // x from -120 to -80.
  return Box("ground", centre + Vector3{0, -0.5f, 0}, {40, 1, 40}, parent);
}

class NavigationTest : public RuntimeFixture {
 protected:
  // Navigation::Get() is one service shared by the whole process, so a mesh built by one test has
  // to be cleared before the next test asks about it.
  void TearDown() override {
    RuntimeFixture::TearDown();
    Navigation::Get().Clear();
  }
  // The 0.5 search distance is shorter than the 1 unit from the middle of a 2 wide box to its
  // edge, so a point under a box can't be answered by the open floor beside it.
  static bool Walkable(Vector3 p) { return Navigation::Get().mesh().SamplePosition(p, 0.5f).has_value(); }
};

// The boxes stand 5 apart on one slab and differ in a single property each, so every sample point
// tests one rule alone.
TEST_F(NavigationTest, OnlyStaticSolidCollidersOfActiveObjectsShapeTheMesh) {
  Ground({});
  Box("wall", {-10, 1, 0}, {2, 2, 2});
  Box("parked car", {-5, 1, 0}, {2, 2, 2}).AddComponent<Rigidbody>();
  // Unlike the dynamic body above, a kinematic one does cut a hole in the mesh, as long as its
  // layer isn't marked dynamic.
  Box("moving platform", {0, 1, 0}, {2, 2, 2}).AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  Box("pickup zone", {5, 1, 0}, {2, 2, 2}).GetComponent<BoxCollider>()->SetIsTrigger(true);
  Box("switched-off box", {10, 1, 0}, {2, 2, 2}).SetActive(false);
  Box("disabled box", {15, 1, 0}, {2, 2, 2}).GetComponent<BoxCollider>()->SetEnabled(false);
  // All switches are set before this call, because the mesh is made from the state the colliders
  // have now.
  Navigation::Get().Rebuild();

  struct Case {
    const char* what;
    float x;
    bool walkable;
  };
  const Case cases[] = {{"open ground", -15, true},       {"under the wall", -10, false},
                        {"under a body", -5, true},       {"under a kinematic body", 0, false},
                        {"under a trigger", 5, true},     {"under an inactive object", 10, true},
                        {"under a disabled collider", 15, true}};
  for (const Case& c : cases) EXPECT_EQ(Walkable({c.x, 0, 0}), c.walkable) << c.what;
}

// A car held still (kinematic) or a ball resting without a body of its own
// still moves later: the layers marked dynamic stay out of the mesh.
TEST_F(NavigationTest, DynamicLayersStayOutOfTheMesh) {
  constexpr int kCars = 10;
  Ground({});
  // The body is kinematic on purpose: without the layer below, this box would block the mesh just
  // like the wall.
  Box("frozen car", {-5, 1, 0}, {2, 2, 2}).AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  GameObject::Find("frozen car")->SetLayer(kCars);
  Box("wall", {5, 1, 0}, {2, 2, 2});
  // The argument is a bit mask, not a layer number: layer 10 becomes 1 << 10 = 1024.
  Navigation::Get().SetDynamicLayers(1 << kCars);
  Navigation::Get().Rebuild();
  // The mask is service-wide state, so it goes back to 0 before the checks. The mesh that is
  // already built keeps the result.
  Navigation::Get().SetDynamicLayers(0);
  EXPECT_TRUE(Walkable({-5, 0, 0})) << "the frozen car is not an obstacle of the mesh";
  EXPECT_FALSE(Walkable({5, 0, 0})) << "the wall still is";
}

TEST_F(NavigationTest, RebuildFollowsTheActiveLevel) {
  GameObject& first = GameObject::Create("level 1");
  GameObject& second = GameObject::Create("level 2");
  Ground({-100, 0, 0}, &first.transform());
  Ground({100, 0, 0}, &second.transform());
  // Only the parent is switched off; its ground counts as inactive through it.
  second.SetActive(false);
  Navigation::Get().Rebuild();
  EXPECT_TRUE(Walkable({-100, 0, 0}));
  EXPECT_FALSE(Walkable({100, 0, 0}));

  // The agent belongs to neither level, so it stays active through the switch.
  NavMeshAgent& agent = GameObject::Create("agent").AddComponent<NavMeshAgent>();
  agent.transform().SetPosition({-100, 0, 0});
  // This gives the agent a plan on the first mesh, so that the later check also shows that no old
  // plan survives the rebuild.
  ASSERT_TRUE(agent.SetDestination({-90, 0, 0}));

  first.SetActive(false);
  second.SetActive(true);
  Navigation::Get().Rebuild();
  EXPECT_FALSE(Walkable({-100, 0, 0}));
  EXPECT_TRUE(Walkable({100, 0, 0}));
  agent.transform().SetPosition({100, 0, 0});
  ASSERT_TRUE(agent.SetDestination({110, 0, 0}));
  Frames(2, 0.02);
  // The goal lies straight along +x, so nearly the full speed must show up in x; the 1% is slack.
  EXPECT_GT(agent.desiredVelocity().x, 0.99f * agent.speed) << "plans on the new level's mesh";
}

// A body that drives where the agent on its "Navigator" child points, at its
// own pace, the way the AI car uses its agent.
class AgentDriver : public Component {
 public:
  void FixedUpdate() override {
    // Only the direction of the agent's velocity is used, at a fixed 8 units per second. The
    // body's own vertical speed is kept, so gravity still acts on it.
    Vector3 v = agent->desiredVelocity();
    Vector3 keep = body->velocity();
    body->SetVelocity(Vector3{v.x, 0, v.z}.normalized() * 8.0f + Vector3{0, keep.y, 0});
  }
  // Both pointers are borrowed and used without a null check, so they must be set before the first
  // fixed step.
  NavMeshAgent* agent = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(NavigationTest, BodySteeredByItsAgentDrivesRoundAWall) {
  Ground({});
  // The wall covers z from -8 to 8 and the slab reaches 20 either way, so the straight line to the
  // goal is blocked but both ends are open.
  Box("wall", {0, 1, 0}, {2, 2, 16});
  Navigation::Get().Rebuild();

  GameObject& car = Box("car", {-10, 0.5f, 0}, {1, 1, 2});
  Rigidbody& body = car.AddComponent<Rigidbody>(RigidbodyDef{.constraints = RigidbodyConstraints::FreezeRotation});
  GameObject& navigator = GameObject::Create("Navigator", &car.transform());
  NavMeshAgent& agent = navigator.AddComponent<NavMeshAgent>();
  agent.radius = 1;
  // This is far below the 8 the driver uses, so the body really outruns its agent's own pace.
  agent.speed = 1;
  agent.height = 1;
  AgentDriver& driver = car.AddComponent<AgentDriver>();
  driver.agent = &agent;
  driver.body = &body;

  const Vector3 goal{10, 0, 0};
  float closest = 100;
  // At most 300 steps of 0.02 s, or 6 s: 48 units at speed 8, against a way round the wall of
  // roughly 27.
  for (int step = 0; step < 300 && closest > 1.5f; ++step) {
    agent.SetDestination(goal);
    Frames(1, 0.02);
    Vector3 p = car.transform().position();
    closest = std::min(closest, std::hypot(p.x - goal.x, p.z - goal.z));
  }
  EXPECT_LT(closest, 1.5f) << "got round the wall to the far side";
}

TEST_F(NavigationTest, LoadingASceneBuildsItsMesh) {
  SceneManager::Register("NavArena", [] { Ground({}); });
  SceneManager::Register("NavEmpty", [] { GameObject::Create("nothing to stand on"); });
  Navigation::Get();  // started, as the game starts it before its first scene
  // Nothing here calls Rebuild, so the mesh can only come from the scene load.
  ASSERT_TRUE(SceneManager::LoadSceneNow("NavArena"));
  EXPECT_TRUE(Walkable({0, 0, 0}));
  ASSERT_TRUE(SceneManager::LoadSceneNow("NavEmpty"));
  EXPECT_TRUE(Navigation::Get().mesh().empty()) << "the old scene's mesh goes with it";
}
}  // namespace
