// Building navigation meshes from triangles: which surfaces are walkable,
// how far walls are kept, and what bad geometry does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "RuntimeFixture.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

namespace {
using namespace navgeometry;

using NavMeshTest = RuntimeFixture;

// The ramp is the only geometry, so Build returns true just when its slope is accepted. The angles
// 44 and 46 lie close on either side of the limit of 45.
TEST_F(NavMeshTest, SurfacesAreWalkableUpToTheSteepestSlope) {
  struct Case {
    float degrees;
    bool walkable;
  };
  for (const Case& c : {Case{0, true}, Case{20, true}, Case{44, true}, Case{46, false}, Case{70, false}}) {
    std::vector<Vector3> ramp;
    AddRamp(ramp, 0, 10, 0, 10, c.degrees);
    NavMesh mesh;
    EXPECT_EQ(mesh.Build(ramp, {.maxSlope = 45}), c.walkable) << c.degrees << " degrees";
    const float rise = std::tan(c.degrees * 3.14159265f / 180);
    // The point on the ramp halfway up: at 20 degrees the rise is 0.364, so y is about 1.82.
    Vector3 middle{5, 5 * rise, 5};
    auto onMesh = mesh.SamplePosition(middle, 1.0f);
    ASSERT_EQ(onMesh.has_value(), c.walkable) << c.degrees << " degrees";
    // The height is compared at the x that was found, not at the one asked for, as the nearest
    // point may lie to the side. At 44 degrees the tolerance comes to about 0.59.
    if (onMesh) {
      // Voxels round the surface up by up to a cell height and a cell's rise.
      EXPECT_NEAR(onMesh->y, onMesh->x * rise, 0.2f + 0.3f * rise + 0.1f) << "on the ramp's surface";
    }
  }
}

TEST_F(NavMeshTest, WindingOfTrianglesDoesNotMatter) {
  std::vector<Vector3> floor;
  AddFloor(floor, 0, 0, 10, 10);
  // Reading the list backwards turns each triangle round and keeps the groups of three whole, as
  // the count is a multiple of three.
  std::vector<Vector3> flipped(floor.rbegin(), floor.rend());
  NavMesh a, b;
  ASSERT_TRUE(a.Build(floor));
  ASSERT_TRUE(b.Build(flipped));
  EXPECT_EQ(a.polygonCount(), b.polygonCount());
}

TEST_F(NavMeshTest, WallsAndLowCeilingsAreCutOutWithTheAgentRadius) {
  std::vector<Vector3> level;
  AddFloor(level, -20, -20, 20, 20);
  AppendBoxTriangles({0, 1, 0}, {2, 2, 10}, level);       // a wall, faces at x = -1 and 1
  // Its underside is at 1.25 - 0.25 = 1.0, half the agent's height.
  AppendBoxTriangles({10, 1.25f, 0}, {4, 0.5f, 4}, level);  // a shelf too low to pass under
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(level, {.agentRadius = 1.0f, .agentHeight = 2.0f}));

  // Asked 0.2 m from the wall's face, where no mesh may be, so the answer has to come from about x
  // = 2.
  auto byWall = mesh.SamplePosition({1.2f, 0, 0}, 3.0f);
  ASSERT_TRUE(byWall);
  EXPECT_GE(byWall->x, 1.0f + 1.0f - 0.3f) << "a radius (within a cell) off the wall's face";
  // The short reach of 0.9 matters: floor beside the wall or shelf, and their tops, are farther
  // away and cannot be found by mistake.
  EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 0.9f)) << "nothing under the wall";
  EXPECT_FALSE(mesh.SamplePosition({10, 0, 0}, 0.9f)) << "nothing under the shelf";
  EXPECT_TRUE(mesh.SamplePosition({-10, 0, 0}, 0.5f)) << "open floor";
}

TEST_F(NavMeshTest, BadGeometryLeavesAClearMessageOrIsSkipped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<Vector3> triangles;
    bool built;
    const char* logged;
  };
  std::vector<Vector3> withNaN;
  AddFloor(withNaN, 0, 0, 10, 10);
  withNaN.insert(withNaN.end(), {{nan, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  std::vector<Vector3> huge;
  AddFloor(huge, 0, 0, 10, 10);
  // Two small floors far apart: few triangles, but an extent of about a thousand metres each way,
  // which is what the limit is about.
  AddFloor(huge, 1000, 1000, 1001, 1001);
  std::vector<Vector3> ragged;
  AddFloor(ragged, 0, 0, 10, 10);
  ragged.push_back({1, 0, 1});  // a vertex short of a triangle
  // Where `logged` is null the log must stay empty, so bad triangles are skipped without a
  // message.
  const Case cases[] = {
      {"nothing", {}, false, nullptr},
      {"only walls", [] { std::vector<Vector3> t; AddRamp(t, 0, 1, 0, 10, 89); return t; }(), false, nullptr},
      {"a NaN vertex", withNaN, true, nullptr},
      {"a vertex short", ragged, true, nullptr},
      {"far too wide", huge, false, "more than 2000000"},
  };
  for (const Case& c : cases) {
    log.clear();
    NavMesh mesh;
    EXPECT_EQ(mesh.Build(c.triangles), c.built) << c.what;
    EXPECT_EQ(mesh.empty(), !c.built) << c.what;
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged)) << c.what;
    } else {
      EXPECT_TRUE(log.empty()) << c.what << ": " << (log.empty() ? "" : log.front());
    }
    // Applies to failed builds only: sampling an empty mesh has to find nothing.
    EXPECT_FALSE(!c.built && mesh.SamplePosition({5, 0, 5}, 5)) << c.what;
  }
}
}  // namespace

namespace {
std::string At(Vector3 p) {
  return "at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// The quick look for the polygon a point stands on answers as the full
// nearest-point search does, to the bit, wherever the point stands on the
// mesh, and only there: over the floor, a ramp, a raised deck and its step, at
// heights within a climb of the surface and beyond it.
TEST_F(NavMeshTest, StandingOnAnswersAsTheNearestPointSearch) {
  std::vector<Vector3> level = Arena(40, 30, 4);
  AddRamp(level, -18, -8, -14, -6, 15);
  AppendBoxTriangles({10, 0.2f, 8}, {12, 0.4f, 8}, level);  // a deck a step up
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(level));
  const float climb = mesh.settings().maxClimb;
  int standing = 0, checked = 0;
  for (float x = -21; x <= 21; x += 0.37f)
    for (float z = -16; z <= 16; z += 0.41f)
      for (float height : {-0.3f, 0.0f, 0.25f, 0.55f, 0.65f, 1.5f}) {
        const Vector3 p{x, height + (x < -8 && x > -18 ? (x + 18) * 0.268f : 0.0f), z};
        Vector3 near, quick;
        unsigned nearPolygon = 0, quickPolygon = 0;
        const bool found = mesh.FindNearest(p, 4.0f, near, nearPolygon);
        const bool onIt = mesh.FindStandingOn(p, quick, quickPolygon);
        ++checked;
        if (onIt) {
          ++standing;
          ASSERT_TRUE(found);
          EXPECT_EQ(quickPolygon, nearPolygon) << At(p);
          EXPECT_EQ(std::memcmp(&quick, &near, sizeof(Vector3)), 0) << At(p);
        } else if (found && near.x == p.x && near.z == p.z) {
          EXPECT_GT(std::fabs(near.y - p.y), climb) << At(p) << ": right over the mesh within a climb";
        }
      }
  EXPECT_GT(standing, checked / 4) << "most of these points stand on the mesh";
  EXPECT_LT(standing, checked) << "and some do not";
}
}  // namespace
