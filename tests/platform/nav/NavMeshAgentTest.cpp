// Path agents on small built meshes: paths round obstacles, arrival, enabling
// and disabling, following a moved object, and agents passing each other.
#include <gtest/gtest.h>

#include <algorithm>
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

// Drives its object the way the agent asks; the agent itself never moves
// anything. With `cruise` set it goes at that speed in the agent's direction,
// as a car steering by a slow agent does.
class Follower : public Component {
 public:
  // Moves by velocity times the fixed step: 15 m/s over 0.02 s is 0.3 m. With `cruise` only the
  // direction comes from the agent, so the object runs ahead of where the agent's own speed would
  // have taken it. The position is changed straight through the transform, with no collision, so a
  // bad path does lead through the wall and the tests can notice it.
  void FixedUpdate() override {
    if (!agent) return;
    Vector3 v = agent->desiredVelocity();
    if (cruise > 0) v = v.normalized() * cruise;
    transform().SetPosition(transform().position() + v * Time::fixedDeltaTime());
  }
  // Filled in by MakeAgent after the component is added; until then FixedUpdate does nothing.
  NavMeshAgent* agent = nullptr;
  // In metres per second; 0 means the agent's own velocity is used unchanged.
  float cruise = 0;
};

// Length on the ground plane. Height is left out, so an object above or below the mesh surface
// still counts as being at a point.
float Flat(Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
float FlatDistance(Vector3 a, Vector3 b) { return Flat(a - b); }

class NavMeshAgentTest : public RuntimeFixture {
 protected:
  // Navigation is shared by all tests in the process, so the mesh has to be dropped here or the
  // next test would start with it.
  void TearDown() override {
    RuntimeFixture::TearDown();
    Navigation::Get().Clear();
  }

  // A 40 x 40 floor with, unless `open`, a wall across the middle from
  // z = -8 to z = 8 that the straight line from x = -10 to x = 10 runs into.
  static void BuildLevel(bool open = false) {
    std::vector<Vector3> triangles;
    AddFloor(triangles, -20, -20, 20, 20);
    // Centre and size give a wall from x = -1 to 1, z = -8 to 8 and y = 0 to 2. With the agent
    // radius of 0.5 paths keep to about |x| > 1.5 or |z| > 8.5, which is where the hit checks in
    // the tests get their numbers.
    if (!open) AppendBoxTriangles({0, 1, 0}, {2, 2, 16}, triangles);
    Navigation::Get().Build(triangles, {.agentRadius = 0.5f, .agentHeight = 2.0f});
    // A failing ASSERT leaves only this helper: the failure is recorded, but the calling test runs
    // on.
    ASSERT_FALSE(Navigation::Get().mesh().empty());
  }

  // The position is set before the agent is added, so the agent begins at its start point and not
  // at the origin. Radius and speed are fixed here because the tests calculate with 0.5 m and 4
  // m/s. Without `follows` nothing moves the object, and a test can place it by hand and look at
  // the wish alone. The object owns the agent, so the reference is good until the object is
  // destroyed.
  static NavMeshAgent& MakeAgent(Vector3 position, bool follows = true, std::string name = "agent") {
    GameObject& object = GameObject::Create(std::move(name));
    object.transform().SetPosition(position);
    NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
    agent.radius = 0.5f;
    agent.speed = 4.0f;
    if (follows) object.AddComponent<Follower>().agent = &agent;
    return agent;
  }

  // Fifty steps make one second, so at 4 m/s an object covers 0.08 m in a step.
  static void Steps(int count) { Frames(count, 0.02); }
};

TEST_F(NavMeshAgentTest, PathGoesRoundAnObstacle) {
  BuildLevel();
  struct Case {
    const char* driver;
    float agentSpeed, cruise;
    float arrival;  // how close the driver gets before it counts as there
  };
  // The car covers 0.3 m in a step and could jump over a 0.11 m circle, so it gets a full metre.
  // The slow case moves 0.08 m at most and can be held to the tighter limit.
  const Case cases[] = {{"at the agent's pace", 4, 0, 0.11f}, {"a car at 15 m/s on a speed-1 agent", 1, 15, 1.0f}};
  for (const Case& c : cases) {
    NavMeshAgent& agent = MakeAgent({-10, 0, 0});
    agent.speed = c.agentSpeed;
    agent.gameObject().GetComponent<Follower>()->cruise = c.cruise;
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Steps(1);
    Vector3 v = agent.desiredVelocity();
    EXPECT_NEAR(v.magnitude(), agent.speed, 0.01f) << c.driver;
    // From x = -10 to the corner near (-1.5, 8.5) the way is about as long in z as in x, so z
    // makes up some 0.7 of the speed. Heading straight at the wall would give 0.
    EXPECT_GT(std::fabs(v.z), 0.3f * v.magnitude()) << c.driver << ": heads for an end of the wall";

    bool hitWall = false;
    int steps = 0;
    // The way round is about 12 + 3 + 12 = 27 m, which takes some 340 steps at 4 m/s; 1000 is just
    // a bound for a driver that gets lost. A wish of zero ends the loop too, and the distance
    // check after it tells arrival from giving up.
    for (; steps < 1000 && agent.desiredVelocity().magnitude() > 0; ++steps) {
      if (FlatDistance(agent.transform().position(), {10, 0, 0}) < c.arrival) break;
      agent.SetDestination({10, 0, 0});  // as a car does, every step
      Steps(1);
      Vector3 p = agent.transform().position();
      // The wall's half extents plus 0.4, slightly less than the 0.5 radius. This allows 0.1 m for
      // the rounding of the mesh and the length of a step at the corners.
      if (std::fabs(p.x) < 1.0f + 0.4f && std::fabs(p.z) < 8.0f + 0.4f) hitWall = true;
    }
    EXPECT_FALSE(hitWall) << c.driver;
    EXPECT_LT(FlatDistance(agent.transform().position(), {10, 0, 0}), c.arrival) << c.driver << " after " << steps;
    // The old agent has to be gone before the next case starts at the same point, or the two would
    // avoid each other.
    Destroy(agent.gameObject());
    Steps(1);
  }
}

TEST_F(NavMeshAgentTest, ChasesAMovingTargetRoundTheWall) {
  BuildLevel();
  struct Case {
    const char* what;
    Vector3 agentStart, targetStart, targetEnd;
  };
  const Case cases[] = {
      {"target running along the far side", {-10, 0, 0}, {10, 0, -5}, {10, 0, 15}},
      {"target coming round to our side", {-10, 0, -5}, {10, 0, 12}, {-10, 0, 12}},
  };
  for (const Case& c : cases) {
    NavMeshAgent& agent = MakeAgent(c.agentStart);
    // The agent believes in 1 m/s while its object goes 8, so it has to keep planning from where
    // the object really is.
    agent.speed = 1;
    agent.gameObject().GetComponent<Follower>()->cruise = 8;
    bool hitWall = false;
    float distance = 0;
    for (int step = 0; step < 500; ++step) {
      // The target moves at 3 m/s, so at step 100 it is 6 m along. MoveTowards does not overshoot:
      // the 20 m of the first case are done after about 333 steps, and the target then waits at
      // its end.
      Vector3 target = Vector3::MoveTowards(c.targetStart, c.targetEnd, step * 0.02f * 3.0f);
      distance = FlatDistance(agent.transform().position(), target);
      // Measured before the step, so on a catch `distance` keeps the value that ended the loop for
      // the check below.
      if (distance < 1.5f) break;
      agent.SetDestination(target);
      Steps(1);
      Vector3 p = agent.transform().position();
      if (std::fabs(p.x) < 1.0f + 0.4f && std::fabs(p.z) < 8.0f + 0.4f) hitWall = true;
    }
    EXPECT_LT(distance, 1.5f) << c.what;
    EXPECT_FALSE(hitWall) << c.what;
    Destroy(agent.gameObject());
    Steps(1);
  }
}

TEST_F(NavMeshAgentTest, ArrivesAndStops) {
  BuildLevel();
  NavMeshAgent& agent = MakeAgent({-10, 0, 0});
  ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
  // The loop condition reads the velocity, which needs one step to become non-zero; without it the
  // loop could end before it began.
  Steps(1);
  for (int i = 0; i < 500 && agent.desiredVelocity().magnitude() > 0; ++i) Steps(1);
  EXPECT_LT(FlatDistance(agent.transform().position(), {10, 0, 0}), 0.11f) << "stops only on arrival";
  Steps(5);
  EXPECT_EQ(agent.desiredVelocity(), Vector3::zero()) << "and stays stopped";
}

TEST_F(NavMeshAgentTest, DesiredSpeedEasesOffNearTheDestination) {
  BuildLevel(true);
  NavMeshAgent& agent = MakeAgent({0, 0, 0}, false);
  agent.SetDestination({10, 0, 0});
  struct Case {
    float x;
    float minSpeed, maxSpeed;
  };
  // Nothing moves the object, so each row shows the wish at one exact distance: 10 m and 5 m give
  // the full 4 m/s, 0.5 m a reduced speed between 1 and 3, and 0.05 m counts as arrived and gives
  // zero.
  const Case cases[] = {{0, 4.0f, 4.0f}, {5, 4.0f, 4.0f}, {9.5f, 1.0f, 3.0f}, {9.95f, 0, 0}, {10, 0, 0}};
  for (const Case& c : cases) {
    agent.transform().SetPosition({c.x, 0, 0});
    Steps(1);
    Vector3 v = agent.desiredVelocity();
    EXPECT_GE(v.magnitude(), c.minSpeed - 0.01f) << "at x = " << c.x;
    EXPECT_LE(v.magnitude(), c.maxSpeed + 0.01f) << "at x = " << c.x;
    // The direction means something only while there is a speed; the arrived rows skip this.
    if (v.magnitude() > 0.01f) {
      EXPECT_GT(v.x, 0.99f * v.magnitude()) << "at x = " << c.x;
    }
  }
}

TEST_F(NavMeshAgentTest, DisabledAgentWantsNothingAndIgnoresDestinations) {
  BuildLevel(true);
  NavMeshAgent& agent = MakeAgent({0, 0, 0}, false);
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.SetDestination({10, 0, 0}));
  Steps(2);
  EXPECT_EQ(agent.desiredVelocity(), Vector3::zero());

  agent.SetEnabled(true);
  Steps(2);
  EXPECT_EQ(agent.desiredVelocity(), Vector3::zero()) << "the destination given while disabled was dropped";

  ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
  Steps(1);
  // On the open floor the way is a straight line along x, so nearly all of the 4 m/s is in x.
  EXPECT_GT(agent.desiredVelocity().x, 3.9f);
  agent.SetEnabled(false);
  EXPECT_EQ(agent.desiredVelocity(), Vector3::zero()) << "zero as soon as it is disabled";
  agent.SetEnabled(true);
  Steps(2);
  EXPECT_EQ(agent.desiredVelocity(), Vector3::zero()) << "re-enabling starts without a path";

  agent.SetDestination({10, 0, 0});
  Steps(1);
  agent.gameObject().SetActive(false);
  EXPECT_EQ(agent.desiredVelocity(), Vector3::zero()) << "an inactive object's agent is off too";
  // Reactivating does not bring the old path back either, so a destination is set again to have
  // something for ResetPath to clear.
  agent.gameObject().SetActive(true);
  agent.SetDestination({10, 0, 0});
  Steps(1);
  agent.ResetPath();
  // Read before a step has run: clearing takes effect at once. The steps that follow show that
  // nothing plans the old way anew.
  EXPECT_EQ(agent.desiredVelocity(), Vector3::zero());
  Steps(2);
  EXPECT_EQ(agent.desiredVelocity(), Vector3::zero()) << "the path stays cleared";
}

TEST_F(NavMeshAgentTest, PlansFromWhereverItsObjectWasPut) {
  BuildLevel(true);
  struct Case {
    const char* how;
    bool moveParent;
  };
  for (const Case& c : {Case{"object put elsewhere", false}, Case{"parent moved", true}}) {
    GameObject& parent = GameObject::Create("car");
    NavMeshAgent& agent = MakeAgent({}, false, "Navigator");
    // The agent sits at the parent's origin, so placing the parent at x = -10 places the agent
    // there too.
    agent.transform().SetParent(&parent.transform(), false);
    parent.transform().SetPosition({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({0, 0, 10}));
    Steps(1);
    // From (-10, 0) to (0, 10) both parts are 10 m, so at 4 m/s x and z are each about 2.8. From x
    // = 10 the sign of x turns and z stays the same, which is what the second half checks.
    Vector3 before = agent.desiredVelocity();
    EXPECT_GT(before.x, 0.5f) << c.how;
    EXPECT_GT(before.z, 0.5f) << c.how;

    if (c.moveParent)
      parent.transform().SetPosition({10, 0, 0});
    else
      agent.transform().SetPosition({10, 0, 0});
    Steps(1);
    Vector3 after = agent.desiredVelocity();
    EXPECT_LT(after.x, -0.5f) << c.how << ": plans from the new place";
    EXPECT_GT(after.z, 0.5f) << c.how;
    EXPECT_NEAR(after.magnitude(), agent.speed, 0.01f) << c.how;
    Destroy(parent);
    Steps(1);
  }
}

TEST_F(NavMeshAgentTest, MovedPastTheWallHeadsStraightOnFromThere) {
  BuildLevel();
  NavMeshAgent& agent = MakeAgent({-10, 0, 0}, false);
  agent.SetDestination({3, 0, 0});
  Steps(1);
  // A low bound, since the way round the wall goes largely sideways at first.
  EXPECT_GT(agent.desiredVelocity().x, 0.1f);
  agent.transform().SetPosition({10, 0, 0});  // now on the destination's side
  Steps(1);
  Vector3 v = agent.desiredVelocity();
  EXPECT_LT(v.x, -0.99f * v.magnitude()) << "straight at it, no longer round the wall";
}

TEST_F(NavMeshAgentTest, AgentsPassingHeadOnBothKeepGoing) {
  BuildLevel(true);
  NavMeshAgent& east = MakeAgent({-8, 0, 0}, true, "east");
  NavMeshAgent& west = MakeAgent({8, 0, 0}, true, "west");
  east.SetDestination({8, 0, 0});
  west.SetDestination({-8, 0, 0});
  // Start values above what can occur here, so the first measurement replaces them.
  float closest = 100, slowest = 100;
  for (int i = 0; i < 300; ++i) {
    Steps(1);
    Vector3 a = east.transform().position(), b = west.transform().position();
    closest = std::min(closest, FlatDistance(a, b));
    // Speed counts only while both have more than 2 m to go, because agents ease off near the
    // destination and that would look like stopping for the other.
    if (FlatDistance(a, {8, 0, 0}) > 2 && FlatDistance(b, {-8, 0, 0}) > 2)
      slowest = std::min({slowest, east.desiredVelocity().magnitude(), west.desiredVelocity().magnitude()});
  }
  // The radii add up to 1.0, and 0.2 m of overlap is tolerated.
  EXPECT_GT(closest, 0.8f) << "they step round each other (radii 0.5 each)";
  EXPECT_GT(slowest, 0.5f * east.speed) << "neither stops to let the other by";
  EXPECT_LT(FlatDistance(east.transform().position(), {8, 0, 0}), 0.11f);
  EXPECT_LT(FlatDistance(west.transform().position(), {-8, 0, 0}), 0.11f);
}

TEST_F(NavMeshAgentTest, LessImportantAgentGivesWay) {
  BuildLevel(true);
  // How far each strays from the straight line, by the pair's priorities.
  struct Case {
    int eastPriority, westPriority;
  };
  float strayEast[2] = {}, strayWest[2] = {};
  // A lower number is more important. The equal pair comes first and gives the measure against
  // which the unequal pair is compared.
  const Case cases[] = {{50, 50}, {10, 90}};
  for (int k = 0; k < 2; ++k) {
    NavMeshAgent& east = MakeAgent({-8, 0, 0}, true, "east");
    NavMeshAgent& west = MakeAgent({8, 0, 0}, true, "west");
    east.avoidancePriority = cases[k].eastPriority;
    west.avoidancePriority = cases[k].westPriority;
    east.SetDestination({8, 0, 0});
    west.SetDestination({-8, 0, 0});
    for (int i = 0; i < 300; ++i) {
      Steps(1);
      // Both destinations lie on z = 0, so |z| is the distance from the straight line; the largest
      // value of the run is kept.
      strayEast[k] = std::max(strayEast[k], std::fabs(east.transform().position().z));
      strayWest[k] = std::max(strayWest[k], std::fabs(west.transform().position().z));
    }
    Destroy(east.gameObject());
    Destroy(west.gameObject());
    Steps(1);
  }
  EXPECT_GT(strayEast[0], 0.2f) << "equals share the manoeuvre";
  EXPECT_GT(strayWest[0], 0.2f) << "equals share the manoeuvre";
  EXPECT_LT(strayEast[1], 0.5f * strayEast[0]) << "the important one keeps nearly straight";
  EXPECT_GT(strayWest[1], strayWest[0]) << "the other takes the whole manoeuvre";
}

TEST_F(NavMeshAgentTest, PointsOffTheMeshGoToTheNearestReachablePoint) {
  std::vector<Vector3> triangles;
  AddFloor(triangles, -20, -20, 20, 20);
  AppendBoxTriangles({0, 1, 0}, {2, 2, 16}, triangles);
  // The main floor ends at x = 20, which leaves a gap of 4 m.
  AddFloor(triangles, 24, -5, 30, 5);  // an island no path reaches
  Navigation::Get().Build(triangles, {.agentRadius = 0.5f, .agentHeight = 2.0f});
  const NavMesh& mesh = Navigation::Get().mesh();
  struct Case {
    const char* what;
    Vector3 start, destination;
    Vector3 end;  // where the agent should come to rest, before projection onto the mesh
    float tolerance;
  };
  // The point inside the wall is off centre on purpose: at x = 0.5 the mesh on the far side begins
  // about 1 m away and on the near side about 2 m, so the nearest point is clear and the agent,
  // starting at x = -10, has to go round to it.
  const Case cases[] = {
      {"destination beyond the floor's edge", {0, 0, -15}, {22, 0, -15}, {22, 0, -15}, 0.2f},
      {"destination inside the wall", {-10, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 0}, 0.2f},
      // Path search stops at the polygon nearest the island, not at the
      // exact nearest point: somewhere on the edge that faces it.
      {"destination on the island", {-10, 0, 15}, {27, 0, 0}, {20, 0, 0}, 6.0f},
      {"agent high above the floor", {-10, 6, 5}, {-10, 0, -5}, {-10, 0, -5}, 0.2f},
      {"agent beyond the floor's edge", {-25, 0, 0}, {-10, 0, 0}, {-10, 0, 0}, 0.2f},
  };
  for (const Case& c : cases) {
    NavMeshAgent& agent = MakeAgent(c.start, true, c.what);
    ASSERT_TRUE(agent.SetDestination(c.destination)) << c.what;
    // The first pass runs regardless of the velocity, which is still zero before the first step.
    for (int i = 0; i < 1000 && (i == 0 || agent.desiredVelocity().magnitude() > 0); ++i) Steps(1);
    // The expected point is projected onto the same mesh, so the margin kept from edges need not
    // be written into the table. The search distance of 10 covers the farthest case, a point 2 m
    // outside the floor.
    Vector3 end = *mesh.SamplePosition(c.end, 10);
    Vector3 at = agent.transform().position();
    EXPECT_NEAR(at.x, end.x, c.tolerance) << c.what;
    EXPECT_LT(FlatDistance(at, end), c.tolerance) << c.what << ": ended at " << at.x << ", " << at.z;
    Destroy(agent.gameObject());
    Steps(1);
  }
}

TEST_F(NavMeshAgentTest, WithoutAMeshNothingMovesAndNothingBreaks) {
  Navigation::Get().Build({});
  EXPECT_TRUE(Navigation::Get().mesh().empty());
  // Made while there is no mesh; the same agent has to work once BuildLevel supplies one below.
  NavMeshAgent& agent = MakeAgent({0, 0, 0});
  EXPECT_FALSE(agent.SetDestination({10, 0, 0}));
  Steps(3);
  EXPECT_EQ(agent.desiredVelocity(), Vector3::zero());

  BuildLevel(true);  // a level comes in: the agent finds its feet on it
  ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
  Steps(1);
  EXPECT_GT(agent.desiredVelocity().x, 3.9f);

  Navigation::Get().Clear();  // and goes
  Steps(1);
  EXPECT_EQ(agent.desiredVelocity(), Vector3::zero());
  EXPECT_FALSE(agent.SetDestination({10, 0, 0}));
}

TEST_F(NavMeshAgentTest, AgentsBeyondTheCrowdsSizeStandStillAndSaySo) {
  BuildLevel(true);
  std::vector<NavMeshAgent*> agents;
  // Rows of eight, 4 m apart in x and 3.5 m in z. The last one, i = 64, stands at x = -15, z = 13,
  // so it and its goal 1 m further on are well inside the floor. The spacing keeps the agents, 1 m
  // across, from touching.
  for (int i = 0; i < 65; ++i) {
    agents.push_back(&MakeAgent({-15.0f + (i % 8) * 4.0f, 0, -15.0f + (i / 8) * 3.5f}, false));
    agents.back()->avoidancePriority = i;  // each gives way only to earlier ones: all keep moving
    agents.back()->SetDestination(agents.back()->transform().position() + Vector3{0, 0, 1});
  }
  Steps(2);
  int moving = 0;
  for (NavMeshAgent* agent : agents) moving += agent->desiredVelocity().magnitude() > 0 ? 1 : 0;
  EXPECT_EQ(moving, 64);
  // The first 64 took the places, so it is the last one added that goes without.
  EXPECT_EQ(agents.back()->desiredVelocity(), Vector3::zero());
  // Exactly one message after two steps: it is not repeated while the agent goes on without a
  // place.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("more than 64") != std::string::npos; }), 1);
}

TEST_F(NavMeshAgentTest, RebuiltMeshKeepsTheDestination) {
  BuildLevel(true);
  NavMeshAgent& agent = MakeAgent({-10, 0, 0}, false);
  agent.SetDestination({10, 0, 0});
  Steps(1);
  EXPECT_GT(agent.desiredVelocity().x, 3.9f);
  // SetDestination is not called again: the agent itself has to notice the new mesh and plan to
  // the old goal.
  BuildLevel(false);  // the same place, now with the wall
  Steps(1);
  Vector3 v = agent.desiredVelocity();
  EXPECT_GT(std::fabs(v.z), 0.3f * v.magnitude()) << "planned again round the new wall";
}
}  // namespace

// A car restarts its agent (off, on, path cleared, destination again) inside
// one game step: it must go on wanting to move, not stand still every step.
TEST_F(NavMeshAgentTest, RestartWithinAStepKeepsPlanning) {
  BuildLevel();
  NavMeshAgent& agent = MakeAgent({-10, 0, 0});
  ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
  Steps(5);
  // About 25 m at 4 m/s are some 310 steps, so 400 leave room but not for standing still now and
  // then.
  for (int step = 0; step < 400 && FlatDistance(agent.transform().position(), {10, 0, 0}) > 2.0f; ++step) {
    agent.SetEnabled(false);
    agent.SetEnabled(true);
    agent.ResetPath();
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    // No step lies between the restart and this read, so the wish from before must come back with
    // the new destination and not wait for the next step.
    ASSERT_GT(agent.desiredVelocity().magnitude(), 1.0f) << "step " << step;
    Steps(1);
  }
  EXPECT_LT(FlatDistance(agent.transform().position(), {10, 0, 0}), 2.0f) << "it found its way round the wall";

  agent.SetEnabled(false);
  Steps(1);
  agent.SetEnabled(true);
  EXPECT_EQ(agent.desiredVelocity(), Vector3::zero()) << "off for a whole step: it starts afresh";
}
