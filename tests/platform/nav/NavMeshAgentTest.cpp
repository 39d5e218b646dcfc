// Path agents on small built meshes: paths round obstacles, arrival, enabling
// and disabling, following a moved object, and agents passing each other.
#include <gtest/gtest.h>

#include <cmath>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/NavGeometry.h"

namespace {
using namespace navgeometry;

// Drives its object the way the agent asks, as a car following its agent
// would; the agent itself never moves anything.
class Follower : public Component {
 public:
  void FixedUpdate() override {
    if (agent) transform().SetPosition(transform().position() + agent->desiredVelocity() * Time::fixedDeltaTime());
  }
  NavMeshAgent* agent = nullptr;
};

float Flat(Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
float FlatDistance(Vector3 a, Vector3 b) { return Flat(a - b); }

class NavMeshAgentTest : public RuntimeFixture {
 protected:
  void TearDown() override {
    RuntimeFixture::TearDown();
    Navigation::Get().Clear();
  }

  // A 40 x 40 floor with, unless `open`, a wall across the middle from
  // z = -8 to z = 8 that the straight line from x = -10 to x = 10 runs into.
  static void BuildLevel(bool open = false) {
    std::vector<Vector3> triangles;
    AddFloor(triangles, -20, -20, 20, 20);
    if (!open) AddBox(triangles, {0, 1, 0}, {2, 2, 16});
    Navigation::Get().Build(triangles, {.agentRadius = 0.5f, .agentHeight = 2.0f});
    ASSERT_FALSE(Navigation::Get().mesh().empty());
  }

  static NavMeshAgent& MakeAgent(Vector3 position, bool follows = true, std::string name = "agent") {
    GameObject& object = GameObject::Create(std::move(name));
    object.transform().SetPosition(position);
    NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
    agent.radius = 0.5f;
    agent.speed = 4.0f;
    if (follows) object.AddComponent<Follower>().agent = &agent;
    return agent;
  }

  static void Steps(int count) { Frames(count, 0.02); }
};

TEST_F(NavMeshAgentTest, PathGoesRoundAnObstacleAndArrives) {
  BuildLevel();
  NavMeshAgent& agent = MakeAgent({-10, 0, 0});
  ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
  Steps(1);
  Vector3 v = agent.desiredVelocity();
  EXPECT_NEAR(v.magnitude(), agent.speed, 0.01f);
  EXPECT_GT(std::fabs(v.z), 0.3f * v.magnitude()) << "heads for an end of the wall, not straight into it";

  bool hitWall = false;
  for (int i = 0; i < 500 && agent.desiredVelocity().magnitude() > 0; ++i) {
    Steps(1);
    Vector3 p = agent.transform().position();
    if (std::fabs(p.x) < 1.0f + 0.4f && std::fabs(p.z) < 8.0f + 0.4f) hitWall = true;
  }
  EXPECT_FALSE(hitWall);
  EXPECT_LT(FlatDistance(agent.transform().position(), {10, 0, 0}), 0.11f) << "stops only on arrival";
}

TEST_F(NavMeshAgentTest, DesiredSpeedEasesOffNearTheDestination) {
  BuildLevel(true);
  NavMeshAgent& agent = MakeAgent({0, 0, 0}, false);
  agent.SetDestination({10, 0, 0});
  struct Case {
    float x;
    float minSpeed, maxSpeed;
  };
  const Case cases[] = {{0, 4.0f, 4.0f}, {5, 4.0f, 4.0f}, {9.5f, 1.0f, 3.0f}, {9.95f, 0, 0}, {10, 0, 0}};
  for (const Case& c : cases) {
    agent.transform().SetPosition({c.x, 0, 0});
    Steps(1);
    Vector3 v = agent.desiredVelocity();
    EXPECT_GE(v.magnitude(), c.minSpeed - 0.01f) << "at x = " << c.x;
    EXPECT_LE(v.magnitude(), c.maxSpeed + 0.01f) << "at x = " << c.x;
    if (v.magnitude() > 0.01f) {
      EXPECT_GT(v.x, 0.99f * v.magnitude()) << "at x = " << c.x;
    }
  }
}
}  // namespace
