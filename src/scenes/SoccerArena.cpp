#include "scenes/SoccerArena.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SceneLooks.h"
#include "scenes/ThemeLooks.h"
#include "scenes/ThemeSky.h"

namespace SoccerArena {
namespace {
constexpr float HX = kHalfWidth, HZ = kHalfLength, WH = kWallHeight;
constexpr float GW = kGoalWidth, GH = kGoalHeight, GD = kGoalDepth;
constexpr float kWall = 1.0f;    // wall thickness
constexpr float kLine = 0.35f;   // width of a pitch line
constexpr float kOuterGround = 600.0f;
constexpr float kBankReach = 1.5f;  // how far the ball's bank reaches out from a wall and up it

/// The ground from the turf's edges (half-sizes `halfX` and `halfZ`) out to
/// a square kOuterGround across, facing up: a ring, since the turf covers
/// the middle and drawing ground under it would only shade the pitch twice.
/// Cut along the lines of a plane primitive of that size and the turf's
/// edges, with the plane's texture coordinates, so that it looks as the
/// plane did: the same checker and the fog from the same corners.
Mesh GroundAround(float halfX, float halfZ) {
  constexpr int kCells = 10;  // the plane primitive's
  const auto cuts = [](float hole) {
    std::vector<float> at;
    for (int i = 0; i <= kCells; ++i) at.push_back(kOuterGround * (static_cast<float>(i) / kCells - 0.5f));
    at.insert(at.end(), {-hole, hole});
    std::sort(at.begin(), at.end());
    return at;
  };
  const std::vector<float> xs = cuts(halfX), zs = cuts(halfZ);
  MeshBuilder builder;
  const Vector3 u = Vector3::right() / kOuterGround, w = Vector3::forward() / kOuterGround;
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    for (size_t j = 0; j + 1 < zs.size(); ++j) {
      const float x0 = xs[i], x1 = xs[i + 1], z0 = zs[j], z1 = zs[j + 1];
      if (x1 - x0 <= 0 || z1 - z0 <= 0) continue;
      if (x0 >= -halfX && x1 <= halfX && z0 >= -halfZ && z1 <= halfZ) continue;  // under the turf
      builder.Polygon({{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}}, Vector3::up(), u, w);
    }
  return builder.Finish();
}

void Pitch(EnvSetting theme, const ThemeLooks& looks, Transform& root) {
  GameObject& floor = GameObject::Create("Pitch", &root);
  // The floor runs under the goals too.
  floor.AddComponent<BoxCollider>(BoxColliderDef{.center = {0, -0.5f, 0}, .size = {2 * HX + 2, 1, 2 * (HZ + GD) + 4}});
  constexpr float kPlaneSide = 10.0f;  // the plane primitive's size
  Shape("Turf", PrimitiveType::Plane, GroundMaterial(theme, {2 * HX / 10, 2 * (HZ + GD) / 10}), {},
        {2 * HX / kPlaneSide, 1, 2 * (HZ + GD) / kPlaneSide}, floor.transform());
  // Beyond the walls the ground runs on to the horizon, so that the minimap
  // and the intro cameras never look past the world's edge.
  GameObject& surroundings = GameObject::Create("Surroundings", &floor.transform());
  surroundings.transform().SetLocalPosition({0, -0.03f, 0});
  surroundings.AddComponent<MeshFilter>(std::make_shared<Mesh>(GroundAround(HX, HZ + GD)));
  surroundings.AddComponent<MeshRenderer>(GroundMaterial(theme, {kOuterGround / 10, kOuterGround / 10}));

  // Markings: halfway line, centre circle and spot, and a box before each goal.
  Transform& lines = GameObject::Create("Markings", &floor.transform()).transform();
  auto line = [&](Vector3 at, Vector3 size, float yaw = 0) {
    Solid("Line", {size.x, 0.02f, size.z}, looks.marking, {at.x, 0.01f, at.z}, {0, yaw, 0}, lines, false);
  };
  line({0, 0, 0}, {2 * HX - 2, 0, kLine});
  constexpr int kCircleSegments = 32;
  constexpr float kCircleRadius = 10.0f;
  const float segment = 2 * Mathf::PI * kCircleRadius / kCircleSegments + 0.05f;
  for (int i = 0; i < kCircleSegments; ++i) {
    const float a = 2 * Mathf::PI * (i + 0.5f) / kCircleSegments;
    line({kCircleRadius * std::sin(a), 0, kCircleRadius * std::cos(a)}, {segment, 0, kLine}, a * Mathf::Rad2Deg);
  }
  line({0, 0, 0}, {1.2f, 0, 1.2f}, 45);
  constexpr float kBoxHalfWidth = 16.0f, kBoxDepth = 14.0f;
  for (float end : {-1.0f, 1.0f}) {
    const float front = end * (HZ - kBoxDepth);
    line({0, 0, front}, {2 * kBoxHalfWidth, 0, kLine});
    line({-kBoxHalfWidth, 0, end * (HZ - kBoxDepth / 2)}, {kLine, 0, kBoxDepth});
    line({kBoxHalfWidth, 0, end * (HZ - kBoxDepth / 2)}, {kLine, 0, kBoxDepth});
  }
}

/// A banked foot along a wall, met only by the ball: a ball rolled against
/// the wall or pinned there by a car rides up the bank and rolls back into
/// play instead of resting against the wall. A square beam turned 45° about
/// its length, centred on the wall's foot; its upper face rises from the
/// pitch, kBankReach in front of the wall, to kBankReach up the wall.
void Bank(Vector3 wallCentre, float length, float yaw, Transform& parent) {
  constexpr float kSide = (kBankReach + kWall / 2) * 1.41421356f;
  GameObject& bank = GameObject::Create("WallBank", &parent);
  bank.SetLayer(Layers::BallFenceLayer);
  bank.transform().SetLocalPosition({wallCentre.x, 0, wallCentre.z});
  bank.transform().SetLocalEulerAngles({0, yaw, 45});
  bank.AddComponent<BoxCollider>(BoxColliderDef{.size = {kSide, kSide, length}});
}

/// A wall piece with a trim along its top, a band along its foot and a banked
/// foot for the ball. `size` runs along the wall in z before the turn by `yaw`.
void Wall(const ThemeLooks& looks, Vector3 centre, Vector3 size, float yaw, Transform& parent) {
  GameObject& wall = Solid("Wall", size, looks.wall, centre, {0, yaw, 0}, parent);
  Transform& t = wall.transform();
  Solid("Trim", {size.x + 0.1f, 0.35f, size.z + 0.1f}, looks.trim, {0, size.y / 2, 0}, {}, t, false);
  Solid("Band", {size.x + 0.06f, 0.4f, size.z + 0.06f}, looks.accent, {0, -size.y / 2 + 0.6f, 0}, {}, t, false);
  Bank(centre, size.z, yaw, parent);
}

void Walls(const ThemeLooks& looks, Transform& root) {
  Transform& walls = GameObject::Create("Walls", &root).transform();
  Wall(looks, {-HX - kWall / 2, WH / 2, 0}, {kWall, WH, 2 * HZ + 2 * kWall}, 0, walls);
  Wall(looks, {HX + kWall / 2, WH / 2, 0}, {kWall, WH, 2 * HZ + 2 * kWall}, 0, walls);
  const float pieceLength = HX - GW / 2;
  for (float end : {-1.0f, 1.0f}) {
    const float z = end * (HZ + kWall / 2);
    for (float side : {-1.0f, 1.0f})
      Wall(looks, {side * (GW / 2 + pieceLength / 2), WH / 2, z}, {kWall, WH, pieceLength}, 90, walls);
    Solid("Lintel", {GW, WH - GH, kWall}, looks.wall, {0, GH + (WH - GH) / 2, z}, {}, walls);
  }
  // The corners are cut off so that the ball and the cars never wedge in them.
  constexpr float kCorner = 8.0f;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      Wall(looks, {sx * (HX - kCorner / 2 + 1), WH / 2, sz * (HZ - kCorner / 2 + 1)}, {kWall, WH, kCorner * 1.5f},
           sx * sz * -45.0f, walls);
}

// The soccer rules look the trigger up by the path of post name and trigger name, so it must stay
// a direct child of the goal and both names must match theirs.
void Goal(const ThemeLooks& looks, float end, const char* triggerName, Transform& root) {
  GameObject& goal = GameObject::Create(end < 0 ? "PlayerGoalPost" : "OpponentGoalPost", &root);
  Transform& g = goal.transform();
  g.SetLocalPosition({0, 0, end * HZ});
  // Built for the +z end and turned round for the other.
  g.SetLocalEulerAngles({0, end < 0 ? 180.0f : 0.0f, 0});
  Solid("Back", {GW + 2, GH + 1, kWall}, looks.net, {0, (GH + 1) / 2, GD + kWall / 2}, {}, g);
  Solid("Side", {kWall, GH + 1, GD}, looks.net, {-GW / 2 - kWall / 2, (GH + 1) / 2, GD / 2}, {}, g);
  Solid("Side", {kWall, GH + 1, GD}, looks.net, {GW / 2 + kWall / 2, (GH + 1) / 2, GD / 2}, {}, g);
  Solid("Roof", {GW + 2, kWall, GD}, looks.net, {0, GH + 0.5f, GD / 2}, {}, g);
  constexpr float kPost = 0.7f;
  Solid("Post", {kPost, GH, kPost}, looks.goalFrame, {-GW / 2, GH / 2, 0}, {}, g);
  Solid("Post", {kPost, GH, kPost}, looks.goalFrame, {GW / 2, GH / 2, 0}, {}, g);
  Solid("Crossbar", {GW + kPost, kPost, kPost}, looks.goalFrame, {0, GH, 0}, {}, g);
  // The ball has scored once it is wholly past the line.
  GameObject& trigger = GameObject::Create(triggerName, &g);
  // The volume spans 3 to 6 m behind the line. A ball of radius 1.2 first touches it with its
  // centre at 1.8, when its rear is already 0.6 past the line.
  trigger.transform().SetLocalPosition({0, GH / 2, GD / 2 + 1.5f});
  trigger.AddComponent<BoxCollider>(BoxColliderDef{.size = {GW, GH, GD - 3.0f}, .isTrigger = true});
}

/// Stepped stands along the long sides and behind the goals, with floodlights at the corners.
void Stands(const ThemeLooks& looks, Transform& root) {
  Transform& stands = GameObject::Create("Stands", &root).transform();
  constexpr int kTiers = 4;
  constexpr float kTierDepth = 3.5f, kTierRise = 1.6f;
  // Tiers stand on the ground at heights 3.2, 4.8, 6.4 and 8, back to back without gaps. Behind
  // the goals they start further out to clear the nets.
  for (int i = 0; i < kTiers; ++i) {
    const float height = kTierRise * (i + 2);
    const float out = kWall + 1 + kTierDepth * (i + 0.5f);
    for (float side : {-1.0f, 1.0f}) {
      Solid("Tier", {kTierDepth, height, 2 * HZ}, looks.stand, {side * (HX + out), height / 2, 0}, {}, stands, false);
      Solid("Seats", {0.6f, 0.5f, 2 * HZ - 2}, looks.accent, {side * (HX + out + 0.8f), height + 0.25f, 0}, {}, stands,
            false);
    }
    for (float end : {-1.0f, 1.0f})
      Solid("Tier", {2 * HX, height, kTierDepth}, looks.stand, {0, height / 2, end * (HZ + GD + 2 + out)}, {}, stands,
            false);
  }
  constexpr float kPole = 24.0f;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      // At x = ±63 the poles stand just outside the last side tier, which ends at 61.
      const Vector3 foot{sx * (HX + 18), 0, sz * (HZ + 18)};
      Solid("FloodlightPole", {0.8f, kPole, 0.8f}, looks.wall, foot + Vector3{0, kPole / 2, 0}, {}, stands, false);
      Solid("FloodlightHead", {5, 2.5f, 1}, looks.accent, foot + Vector3{0, kPole + 1, 0},
            {-20, std::atan2(-foot.x, -foot.z) * Mathf::Rad2Deg, 0}, stands, false);
    }
}
}  // namespace

GameObject& Build(EnvSetting theme, Transform& parent) {
  const ThemeLooks& looks = LooksOf(theme);
  // Indexed by the enum's value, so the order must follow EnvSetting, and a further theme needs
  // its name here or the read runs past the end.
  const char* names[] = {"SoccerArena WOOD", "SoccerArena SCIFI", "SoccerArena METAL"};
  GameObject& arena = GameObject::Create(names[static_cast<int>(theme)], &parent);
  Transform& root = arena.transform();
  arena.AddComponent<ThemeSky>().sky = looks.sky;
  Pitch(theme, looks, root);
  Walls(looks, root);
  Goal(looks, -1, kPlayerGoal, root);
  Goal(looks, 1, kOpponentGoal, root);
  Stands(looks, root);
  // The themes' arenas are built in the same place, so just one may be switched on at a time.
  arena.SetActive(false);
  return arena;
}
}  // namespace SoccerArena
