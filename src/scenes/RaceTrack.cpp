/*
 * Turns a level's data into objects under the level's transform, in four independent passes:
 * checkpoint gates, lap lines, brake zones and pickup spots. Each pass returns at once when its
 * list is empty, so a level gets only the race furniture it has data for. Gates and lines start as
 * an unscaled trigger volume, and the arch, pennants and glow are then hung on it in metres,
 * measured from the volume's centre. The passes also wire up the match components, above all the
 * chain of checkpoints that ends in the finish view.
 */
#include "scenes/RaceTrack.h"

#include <algorithm>
#include <memory>
#include <string>

#include "combat/LevelPickups.h"
#include "match/CheckPoint.h"
#include "match/CheckPointController.h"
#include "match/FinishLineController.h"
#include "match/FinishPointMechanism.h"
#include "match/Level.h"
#include "match/StartHider.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Extrusion.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "presentation/Rotator.h"
#include "scenes/LevelData.h"
#include "scenes/SceneLooks.h"
#include "scenes/ThemeLooks.h"
#include "state/MConstants.h"
#include "vehicles/TavikBrakeZone.h"
#include "vehicles/TavikBrakeZonesContainer.h"

namespace {
constexpr float kPostWidth = 0.6f;
constexpr float kBannerHeight = 0.8f;
constexpr float kBeamHeight = 14.0f;
// The start gantry stands this far ahead of the car's spawn pose.
constexpr float kStartGantryAhead = 9.0f;
constexpr float kPennantSpacing = 1.6f;  // metres between the pennants under a banner

// The alpha argument replaces the colour's own alpha, and anything below 1 switches blending on.
// Being unlit, the colour shows at full strength whatever the light. Each call makes a new
// material, so changing one glow leaves the others as they are.
std::shared_ptr<Material> Glow(Color c, float alpha = 1.0f) {
  std::shared_ptr<Material> m = Colored({c.r, c.g, c.b, alpha});
  m->lit = false;
  m->transparent = alpha < 1.0f;
  return m;
}

std::shared_ptr<Material> Chequered() {
  auto m = std::make_shared<Material>();
  m->mainTexture = Texture::Checker(64, 8, Color::white(), {0.08f, 0.08f, 0.1f, 1});
  m->mainTextureScale = {4, 1};
  return m;
}

// The size goes into the collider and not into the transform's scale. Children added later, such
// as posts and beams, therefore keep their sizes in metres instead of being stretched with the
// box. As a trigger it reports cars without stopping them.
GameObject& Volume(const std::string& name, const BoxData& box, Transform& parent) {
  GameObject& o = GameObject::Create(name, &parent);
  o.transform().SetLocalPosition(box.position);
  o.transform().SetLocalEulerAngles(box.rotation);
  o.AddComponent<BoxCollider>(BoxColliderDef{.size = box.size, .isTrigger = true});
  return o;
}

/// Two posts and a banner over the trigger volume's width, standing on the
/// ground; returns the banner. The volume's box is centred `box.size.y / 2`
/// above the ground.
GameObject& Arch(GameObject& gate, const BoxData& box, const std::shared_ptr<Material>& posts,
                 const std::shared_ptr<Material>& banner) {
  Transform& t = gate.transform();
  // The gate's origin is the box's centre, so base is the parent's y = 0 seen from there. For a
  // box 12 wide and 5 high centred at y = 2.5, base is -2.5; the posts stand at x = ±6.3, leaving
  // the full 12 m clear, and reach from 0 to 5.8, level with the banner's top.
  const float half = box.size.x / 2, height = box.size.y, base = -box.position.y;
  for (float side : {-1.0f, 1.0f})
    Solid("Post", {kPostWidth, height + kBannerHeight, kPostWidth}, posts,
          {side * (half + kPostWidth / 2), base + (height + kBannerHeight) / 2, 0}, {}, t);
  // The last argument leaves the banner without a collider, unlike the posts, which are solid.
  return Solid("Banner", {box.size.x + 2 * kPostWidth, kBannerHeight, kPostWidth * 0.7f}, banner,
               {0, base + height + kBannerHeight / 2, 0}, {}, t, false);
}

/// Pennants hung along the underside of an arch's banner, each swinging to
/// and fro through the gate at its own pace, as if in a breeze.
void Pennants(GameObject& gate, const BoxData& box) {
  // One mesh and three materials are made on first use and shared by the pennants of every gate,
  // so altering one of them at run time would alter them all.
  static const std::shared_ptr<const Mesh> pennant = [] {
    const Vector2 outline[] = {{0.3f, 0}, {-0.3f, 0}, {0, -0.9f}};  // a point hanging down
    return std::make_shared<const Mesh>(CreateExtrusion(outline, 0.03f, 0.005f));
  }();
  static const std::shared_ptr<Material> colours[] = {Colored({0.9f, 0.2f, 0.15f, 1}), Colored({0.98f, 0.85f, 0.2f, 1}),
                                                      Colored({0.15f, 0.45f, 0.9f, 1})};
  GameObject& row = GameObject::Create("Pennants", &gate.transform());
  // Turned a quarter round, so that each pennant's own forward axis, which it
  // swings about, runs along the banner.
  row.transform().SetLocalPosition({0, -box.position.y + box.size.y, 0});
  row.transform().SetLocalEulerAngles({0, 90, 0});
  // Rounds down, so the real spacing is never tighter than kPennantSpacing unless the minimum of
  // two applies. A 12 m gate gets 12 / 1.6 = 7 pennants, 1.71 m apart.
  const int count = std::max(2, static_cast<int>(box.size.x / kPennantSpacing));
  for (int i = 0; i < count; ++i) {
    GameObject& pivot = GameObject::Create("Pennant", &row.transform());
    pivot.SetLayer(Layers::PropsLayer);
    // Spaced along z because the row is turned, and centred in equal shares of the width. With 7
    // over 12 m the first hangs at -5.14 and the last at 5.14, so none touches a post.
    pivot.transform().SetLocalPosition({0, 0, (i + 0.5f) / count * box.size.x - box.size.x / 2});
    Rotator& swing = pivot.AddComponent<Rotator>();
    swing._Angle = 14.0f;
    // The periods are 0.28, 0.33 and 0.38 in turn. The colour is picked by the same i % 3, so
    // neighbours differ in both.
    swing._Period = 0.28f + 0.05f * static_cast<float>(i % 3);  // 1.8 to 2.4 s a swing, out of step
    pivot.AddComponent<MeshFilter>(pennant);
    pivot.AddComponent<MeshRenderer>(colours[i % 3]);
  }
}

/// The glow of the live gate: a bright band under the banner and a see-through
/// beam rising from the road that shows from afar and on the minimap.
GameObject& LiveLook(GameObject& gate, const BoxData& box, Color colour) {
  // Band, beam and marker share one parent, so the whole glow can be switched on or off as one
  // object. None of them has a collider, so a car drives straight through.
  GameObject& look = GameObject::Create("LiveLook", &gate.transform());
  Transform& t = look.transform();
  const float base = -box.position.y;
  Shape("Band", PrimitiveType::Cube, Glow(colour), {0, base + box.size.y - 0.05f, 0}, {box.size.x, 0.25f, 0.5f}, t);
  Shape("Beam", PrimitiveType::Cube, Glow(colour, 0.22f), {0, base + kBeamHeight / 2, 0},
        {box.size.x, kBeamHeight, 0.4f}, t);
  Shape("Marker", PrimitiveType::Cylinder, Glow(colour), {0, base + kBeamHeight + 1.0f, 0}, {1.6f, 1.0f, 1.6f}, t);
  return look;
}

// Builds the gates in list order, and that order is the race: the first entry is the start point
// and the last the finish. A single entry is both. The start gantry belongs to this pass too, so a
// level without checkpoints gets none.
void BuildCheckpoints(const LevelData& data, const ThemeLooks& looks, Transform& parent) {
  if (data.checkpoints.empty()) return;
  GameObject& race = GameObject::Create("CheckpointRace", &parent);
  CheckPointController& controller = race.AddComponent<CheckPointController>();
  AudioSource& pick = race.AddComponent<AudioSource>();
  pick.clip = &SynthesizedClips::Get().pickupChime;
  controller.pickAudioSource = pick;

  const Color live{1.0f, 0.85f, 0.15f, 1};
  const auto dim = Colored({0.45f, 0.45f, 0.5f, 1});
  std::vector<CheckPoint*> chain;
  for (size_t i = 0; i < data.checkpoints.size(); ++i) {
    const CheckpointData& c = data.checkpoints[i];
    const bool finish = i + 1 == data.checkpoints.size();
    GameObject& gate = Volume(finish ? "FinishPoint" : "CheckPoint" + std::to_string(i + 1), c.box, race.transform());
    Arch(gate, c.box, looks.trim, finish ? Chequered() : dim);
    if (finish) Pennants(gate, c.box);
    CheckPoint& point = gate.AddComponent<CheckPoint>();
    point.isStartPoint = i == 0;
    point.isFinishPoint = finish;
    point.isResetPoint = c.isResetPoint;
    GameObject& target = GameObject::Create("Target", &gate.transform());
    // Drops the target from the box's centre to ground level, by the same rule as base in Arch.
    target.transform().SetLocalPosition({0, -c.box.position.y, 0});
    point.target = target;
    point.liveLook = LiveLook(gate, c.box, finish ? Color{0.2f, 1.0f, 0.4f, 1} : live);
    // Links the previous gate to this one, which is possible only now that this one exists. The
    // last gate is left unlinked by the loop and gets the finish view afterwards.
    if (!chain.empty()) chain.back()->nextPoint = gate;
    chain.push_back(&point);
  }
  // What the finish shows: a view down onto the finish gate.
  const CheckpointData& last = data.checkpoints.back();
  GameObject& view = GameObject::Create("FinishView", &race.transform());
  const Quaternion heading = Quaternion::Euler(last.box.rotation);
  // Stands 9 m above the gate and 16 m along its forward axis, then looks back at it. A gate at
  // (0, 2.5, 100) with no rotation puts the camera at (0, 11.5, 116).
  view.transform().SetLocalPosition(last.box.position + heading * Vector3{0, 9, 16});
  view.transform().LookAt(last.box.position);
  view.AddComponent<Camera>().depth = 5.0f;
  // Kept off until the finish needs it; an active camera here would be drawing from the start of
  // the level.
  view.SetActive(false);
  chain.back()->nextPoint = view;

  // Start gantry: it clears once the car has driven under it.
  const Pose& spawn = data.LastKnownPosition;
  const Quaternion facing = Quaternion::Euler(spawn.rotation);
  // The offset is turned with the spawn heading, so the gantry is always in front of the car: from
  // the origin with a yaw of 90 degrees it lands at (9, 2.5, 0). The 2.5 is half the box's height,
  // which Arch relies on to find the ground.
  const BoxData gantryBox{.position = spawn.position + facing * Vector3{0, 2.5f, kStartGantryAhead},
                          .rotation = spawn.rotation,
                          .size = {12, 5, 1}};
  GameObject& gantry = Volume("StartGantry", gantryBox, race.transform());
  Arch(gantry, gantryBox, looks.accent, Chequered());
  Pennants(gantry, gantryBox);
  gantry.AddComponent<StartHider>();
}

// Each line becomes a trigger with a FinishPointMechanism, whose flag tells the two kinds apart:
// false on the finish line, true on the arming trigger. Only the finish line gets an arch and a
// FinishLineController.
void BuildLapLines(const LevelData& data, const ThemeLooks& looks, Transform& parent) {
  if (data.lapLines.empty()) return;
  GameObject& race = GameObject::Create("LapRace", &parent);
  for (const LapLineData& line : data.lapLines) {
    const bool finish = line.kind == LapLineData::Kind::Finish;
    GameObject& trigger = Volume(finish ? "FinishLine" : "ArmingTrigger", line.box, race.transform());
    FinishPointMechanism& mechanism = trigger.AddComponent<FinishPointMechanism>();
    mechanism.isfinishLineCorectChecker = !finish;
    const float base = -line.box.position.y;
    if (finish) {
      Arch(trigger, line.box, looks.trim, Chequered());
      Pennants(trigger, line.box);
      // The painted strip is 2 cm thick and centred 2 cm up, so it spans 1 to 3 cm above the road
      // and does not flicker against its surface.
      Shape("Line", PrimitiveType::Cube, Chequered(), {0, base + 0.02f, 0}, {line.box.size.x, 0.02f, 1.2f},
            trigger.transform());
      FinishLineController& controller = trigger.AddComponent<FinishLineController>();
      // Placed 2 m outside the opening, beyond the 0.6 m post, so the marker stays clear of the
      // lane.
      controller.cylinder = Shape("Marker", PrimitiveType::Cylinder, Glow({0.2f, 0.9f, 1.0f, 1}, 0.35f),
                                  {line.box.size.x / 2 + 2, base + 3, 0}, {1.2f, 3, 1.2f}, trigger.transform());
    } else {
      // Half way round: a glowing arrow the player drives under, gone once passed.
      mechanism.hurdle = LiveLook(trigger, line.box, {0.2f, 0.9f, 1.0f, 1});
    }
  }
}

// The container lists the zones in the order of the level data, so reordering the data reorders
// the list.
void BuildBrakeZones(const LevelData& data, Transform& parent) {
  if (data.brakeZones.empty()) return;
  GameObject& zones = GameObject::Create("BrakeZones", &parent);
  TavikBrakeZonesContainer& container = zones.AddComponent<TavikBrakeZonesContainer>();
  for (const BrakeZoneData& z : data.brakeZones) {
    GameObject& zone = Volume("BrakeZone", z.box, zones.transform());
    zone.AddComponent<TavikBrakeZone>().targetSpeed = z.targetSpeed;
    container.brakeZones.push_back(zone);
  }
}

// Only records what goes where; no pack is created here. Any kind other than Health is entered as
// a missile pack.
void BuildPickups(const LevelData& data, Transform& parent) {
  if (data.pickups.empty()) return;
  LevelPickups& pickups = GameObject::Create("Pickups", &parent).AddComponent<LevelPickups>();
  for (const PickupData& p : data.pickups)
    pickups.spots.push_back({p.kind == PickupData::Kind::Health ? "HealthPack" : "MissilePack", p.position});
}
}  // namespace

void BuildRaceTrack(Level& level, const LevelData& data) {
  Transform& parent = level.transform();
  const ThemeLooks& looks = LooksOf(data.levelEnvSetting);
  BuildCheckpoints(data, looks, parent);
  BuildLapLines(data, looks, parent);
  BuildBrakeZones(data, parent);
  BuildPickups(data, parent);
}
