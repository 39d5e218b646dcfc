#include "scenes/Stadium.h"

#include <string>
#include <utility>

#include "combat/ObjectPool.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "match/HudMenuManager.h"
#include "match/ReadyToGO.h"
#include "match/ReviveMenuManager.h"
#include "platform/anim/Follower.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/input/InputAction.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Minimap.h"
#include "platform/render/RenderSettings.h"
#include "presentation/BlobShadow.h"
#include "presentation/LayerCullingScript.h"
#include "platform/render/Texture.h"
#include "platform/vehicle/CarAutopilot.h"
#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/ChaseCamera.h"
#include "scenes/DrivingControls.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelEnemies.h"
#include "scenes/MatchHud.h"
#include "scenes/MatchMinimap.h"
#include "scenes/MatchScreens.h"
#include "scenes/MatchWeather.h"
#include "scenes/Missiles.h"
#include "scenes/PlayerCars.h"
#include "scenes/RaceTrack.h"
#include "scenes/SceneLooks.h"
#include "scenes/Skidmarks.h"
#include "scenes/SoccerArena.h"
#include "scenes/SoccerSetup.h"
#include "scenes/ThemeLooks.h"
#include "scenes/WalkingEnemy.h"
#include "state/MConstants.h"
#include "vehicles/MatchAutopilot.h"
#include "vehicles/Zelk_Demo.h"

namespace {
// Distance fog: a hundred metres away a surface keeps 85% of its colour, at
// the far end of a mission field about half.
constexpr float kFogDensity = 0.004f;
}  // namespace

namespace {
// The level-mode ground: a square walled field with room for every track.
constexpr float kGroundHalfSize = 100.0f;
constexpr float kGroundWallHeight = 3.0f;
constexpr float kOuterGround = 600.0f;  // the ground runs on to the horizon
constexpr float kPlaneSide = 10.0f;     // the plane primitive's size
constexpr float kGroundTile = 10.0f;    // metres per repeat of the ground texture
constexpr float kBallRadius = 1.2f;
constexpr float kCrateMass = 40.0f;  // kg; a car weighs about thirty times as much
// The autopilot drives a circle this far from the arena's centre, or beside
// the start of a mission's track.
constexpr float kArenaAutopilotRadius = 35.0f;
constexpr float kTrackAutopilotRadius = 22.0f;
// A match that starts itself presses START on the mission panel this long in, as a player would.
constexpr float kStartPressDelay = 0.5f;
// Below every field: a car that goes over a wall or off a track's edge falls into it.
constexpr float kFallCatcherDepth = 12.0f;
constexpr float kFallCatcherSide = 4000.0f;

constexpr EnvSetting kThemes[] = {EnvSetting::WOOD, EnvSetting::SCIFI, EnvSetting::METAL};

/// The level of the session, as the manager will choose it.
const LevelData* CurrentLevelData(const LevelSet& levels) {
  const int index = MConstants::CurrentLevelNumber - 1;
  switch (MConstants::CurrentGameMode) {
    case MConstants::GAME_MODES::FREE: return &levels.freeLevel;
    case MConstants::GAME_MODES::SOCCER_MODE:
      return index >= 0 && index < static_cast<int>(levels.SoccerModeLevels.size()) ? &levels.SoccerModeLevels[index]
                                                                                     : nullptr;
    case MConstants::GAME_MODES::LEVEL:
      return index >= 0 && index < static_cast<int>(levels.Levels.size()) ? &levels.Levels[index] : nullptr;
  }
  return nullptr;
}

/// The edge of the world: a "SurfaceCollider" volume under every field. An AI
/// car that falls into it near its target is wrecked, farther away put back.
void BuildFallCatcher(Transform& parent) {
  GameObject& edge = GameObject::Create("EdgeOfTheWorld", &parent);
  edge.tag = Tags::SurfaceCollider;
  edge.transform().SetLocalPosition({0, -kFallCatcherDepth, 0});
  edge.AddComponent<BoxCollider>(BoxColliderDef{.size = {kFallCatcherSide, 2, kFallCatcherSide}, .isTrigger = true});
}

/// The field the missions are driven on; its ground wears the level's theme.
GameObject& BuildLevelGround(LevelsManager& manager, Transform& parent) {
  GameObject& ground = GameObject::Create("LevelGround", &parent);
  Transform& g = ground.transform();
  ground.AddComponent<BoxCollider>(BoxColliderDef{.center = {0, -0.5f, 0}, .size = {2 * kGroundHalfSize, 1, 2 * kGroundHalfSize}});
  const float tiles = kOuterGround / kGroundTile;
  GameObject& surface = Shape("Surface", PrimitiveType::Plane, GroundMaterial(EnvSetting::WOOD, {tiles, tiles}), {},
                              {kOuterGround / kPlaneSide, 1, kOuterGround / kPlaneSide}, g);
  manager.EnvMeshList.push_back(surface.GetComponent<MeshRenderer>());
  for (EnvSetting theme : kThemes) {
    manager.levelMaterial.push_back(GroundMaterial(theme, {tiles, tiles}));
    manager.levelSkyboxMaterial.push_back(LooksOf(theme).sky);
  }
  const auto concrete = Colored({0.62f, 0.6f, 0.57f, 1});
  const auto stripe = Colored({0.85f, 0.2f, 0.15f, 1});
  const float length = 2 * kGroundHalfSize + 2;
  const Vector3 walls[] = {{0, 0, kGroundHalfSize + 0.5f}, {0, 0, -kGroundHalfSize - 0.5f},
                           {kGroundHalfSize + 0.5f, 0, 0}, {-kGroundHalfSize - 0.5f, 0, 0}};
  for (const Vector3& at : walls) {
    const bool alongX = at.x == 0;
    const Vector3 size = alongX ? Vector3{length, kGroundWallHeight, 1} : Vector3{1, kGroundWallHeight, length};
    GameObject& wall = Solid("Wall", size, concrete, at + Vector3{0, kGroundWallHeight / 2, 0}, {}, g);
    Solid("Stripe", size + Vector3{0.06f, -kGroundWallHeight + 0.4f, 0.06f}, stripe, {0, kGroundWallHeight / 2 - 0.5f, 0},
          {}, wall.transform(), false);
  }
  return ground;
}

/// What free driving adds to the arena: ramps to jump from, crates to
/// scatter and puddles to splash through.
GameObject& BuildFreeModeScenery(const ThemeLooks& looks, Transform& parent) {
  GameObject& scenery = GameObject::Create("FreeModeScenery", &parent);
  Transform& s = scenery.transform();
  // Tilted slabs half sunk into the pitch, their low edge flush with it. The
  // side ramps keep two car lengths from the side walls: a gap of one car
  // length is a slot a car gets jammed across, and a ramp against the wall
  // makes a pocket at its raised end.
  Ramp({8, 1, 14}, looks.ramp, {-33, 0.75f, -35}, {-10, 0, 0}, s);
  Ramp({8, 1, 14}, looks.ramp, {33, 0.75f, 35}, {-10, 180, 0}, s);
  Ramp({8, 1, 14}, looks.ramp, {0, 0.75f, 52}, {-10, 90, 0}, s);
  const auto crate = Colored({0.6f, 0.42f, 0.22f, 1});
  // Out in the corners, away from the kick-off and the middle of the pitch.
  // Light enough for a car to shove aside: fixed, they and the corner walls
  // would leave car-sized pockets that hold a car fast.
  for (const Vector3& at : {Vector3{-38, 0.75f, 52}, Vector3{-35, 0.75f, 55}, Vector3{38, 0.75f, -52},
                            Vector3{38, 2.25f, -52}, Vector3{35, 0.75f, -54}})
    Solid("Crate", {1.5f, 1.5f, 1.5f}, crate, at, {0, at.x * 3, 0}, s)
        .AddComponent<Rigidbody>(RigidbodyDef{.mass = kCrateMass, .drag = 0.5f, .angularDrag = 0.5f});
  for (const auto& [at, radius] : {std::pair{Vector3{-18, 0, 20}, 3.0f}, std::pair{Vector3{22, 0, -24}, 2.5f},
                                   std::pair{Vector3{-30, 0, -12}, 2.2f}, std::pair{Vector3{12, 0, 38}, 2.8f}})
    Puddle(at, radius, s);
  scenery.SetActive(false);
  return scenery;
}

GameObject& BuildBall(Transform& parent) {
  auto leather = std::make_shared<Material>();
  leather->mainTexture = Texture::Checker(64, 4, Color::white(), {0.15f, 0.15f, 0.18f, 1});
  GameObject& ball = Shape("RocketBall", PrimitiveType::Sphere, leather, {0, kBallRadius, 0},
                           Vector3::one() * (2 * kBallRadius), parent);
  // On its own layer: the AI's rays look past it, wheels do not climb it, and
  // while it is held still it is no hole in the navigation mesh.
  ball.SetLayer(Layers::BallLayer);
  ball.AddComponent<SphereCollider>();
  BlobShadow& shadow = ball.AddComponent<BlobShadow>();
  shadow.outline = BlobShadow::Outline::Round;
  shadow.size = {2.2f * kBallRadius, 2.2f * kBallRadius};
  // Held still until the countdown releases it.
  ball.AddComponent<Rigidbody>(RigidbodyDef{.mass = kBallMass, .drag = 0.1f, .angularDrag = 0.3f, .isKinematic = true});
  AddBallRules(ball);
  ball.SetActive(false);
  return ball;
}

/// A level with its enemies (spawn markers, waypoint loops and walking
/// enemies) and its race markers, brake zones and pickups.
Level& BuildLevelWithEnemies(const LevelData& data, const std::string& name, Transform& parent) {
  Level& level = BuildLevel(data, name, parent);
  BuildLevelEnemies(level, data);
  BuildRaceTrack(level, data);
  return level;
}

void BuildLevels(const LevelSet& levels, LevelsManager& manager, Transform& parent) {
  manager.freeLevel = BuildLevelWithEnemies(levels.freeLevel, "FreeLevel", parent);
  for (size_t i = 0; i < levels.Levels.size(); ++i)
    manager.Levels.push_back(BuildLevelWithEnemies(levels.Levels[i], "Level" + std::to_string(i + 1), parent));
  for (size_t i = 0; i < levels.SoccerModeLevels.size(); ++i)
    manager.SoccerModeLevels.push_back(
        BuildLevelWithEnemies(levels.SoccerModeLevels[i], "SoccerLevel" + std::to_string(i + 1), parent));
}

void BuildEffects(LevelsManager& manager) {
  AudioSource& effects = manager.gameObject().AddComponent<AudioSource>();
  manager.effectAudioSource = effects;
  const SynthesizedClips& clips = SynthesizedClips::Get();
  manager.zombieHitSound = &clips.zombieRoar;
  manager.playerHitSound = &clips.crash;
  manager.healthAudioClip = &clips.pickupChime;
  manager.missileImapct = &clips.explosion;
  manager.MissileMsg = "A missile pack has dropped! Drive through it, then fire with " + BindingText(InputAction::Fire) + ".";
}

/// The pool takes every kind of pooled object, with enough copies of each
/// for a busy mission: a volley of split missiles, the AI's shots and their blasts.
void BuildObjectPool() {
  HitEffectPrefab();  // registered before the pool looks for its templates
  RegisterMissilesAndPickups();
  struct Kind {
    const char* name;
    int copies;
  };
  constexpr Kind kinds[] = {{"Missile", 9}, {"AIMissile", 6}, {"Explosion", 8},
                            {"HitEffect", 3}, {"HealthPack", 3}, {"MissilePack", 6}};
  ObjectPool& pool = GameObject::Create("Pool").AddComponent<ObjectPool>();
  for (const Kind& kind : kinds)
    if (const Prefab* prefab = Prefab::Find(kind.name)) {
      pool.objectPrefabs.push_back(prefab);
      pool.amountToBuffer.push_back(kind.copies);
    }
}

void BuildAutopilot(const Level* level, CarControls& controls) {
  GameObject& pilot = GameObject::Create("Autopilot");
  CarAutopilot& autopilot = pilot.AddComponent<CarAutopilot>();
  pilot.AddComponent<MatchAutopilot>().driver = autopilot;
  autopilot.controls = controls;
  autopilot.radius = kArenaAutopilotRadius;
  if (MConstants::CurrentGameMode != MConstants::GAME_MODES::LEVEL || !level || !level->LastKnownPosition) return;
  // Off to the left of the start, clear of the track's infield.
  const Transform& start = level->LastKnownPosition->transform();
  autopilot.center = start.position() - start.right() * (kTrackAutopilotRadius + 3);
  autopilot.radius = kTrackAutopilotRadius;
}
}  // namespace

void BuildStadium(const LevelSet& levels, MatchSeat seat) {
  GameObject& root = GameObject::Create("Stadium");
  Transform& t = root.transform();
  RenderSettings::skybox = LooksOf(EnvSetting::WOOD).sky;  // until the level's theme brings its own
  RenderSettings::ambientLight = kClearDayAmbientLight;
  RenderSettings::fogDensity = kFogDensity;
  GameObject& sun = GameObject::Create("Directional Light", &t);
  sun.transform().SetLocalEulerAngles({50, -30, 0});
  // No shadow map: on a software renderer it costs more of the frame than
  // the rest of the light together. Cars and the ball lay soft patches on
  // the ground instead (BlobShadow).
  sun.AddComponent<Light>();

  GameObject& levelsObject = GameObject::Create("Levels", &t);
  LevelsManager& manager = levelsObject.AddComponent<LevelsManager>();
  GameObject& arenas = GameObject::Create("SoccerArenas", &t);
  std::vector<GameObject*> themedArenas;
  for (EnvSetting theme : kThemes) themedArenas.push_back(&SoccerArena::Build(theme, arenas.transform()));
  for (GameObject* arena : themedArenas) manager.SoccerEnvList.push_back(*arena);
  BuildSoccerRules(themedArenas, t);
  manager.derbyEnv = BuildLevelGround(manager, t);
  manager.freeModeLevel = BuildFreeModeScenery(LooksOf(levels.freeLevel.levelEnvSetting), t);
  BuildLevels(levels, manager, levelsObject.transform());
  BuildEffects(manager);
  BuildFallCatcher(t);
  // Where the level asks for them, missile packs drop at a steady pace.
  if (const LevelData* data = CurrentLevelData(levels); data && data->missileDropSeconds > 0)
    manager.InvokeRepeating("SpawnMissileKit", data->missileDropSeconds, data->missileDropSeconds);
  manager.RocketBall = BuildBall(t);
  GameObject& target = GameObject::Create("PlayerTarget", &t);
  target.tag = Tags::PlayerTarget;
  manager.PlayerTarget = target;

  BuildSkidmarks();
  BuildPlayerDamage();

  // The level the session asks for; the manager switches it on when the scene wakes.
  const Level* level = manager.CurrentLevel();
  GameObject& camera = GameObject::Create("Main Camera");
  camera.tag = Camera::kMainCameraTag;
  if (level && level->LastKnownPosition) {  // behind the car's spawn pose, where the chase camera takes over
    const Transform& start = level->LastKnownPosition->transform();
    camera.transform().SetPositionAndRotation(start.TransformPoint({0, 3, -7}), start.rotation());
  }
  Camera& view = camera.AddComponent<Camera>();
  camera.AddComponent<AudioListener>();
  camera.AddComponent<ChaseCamera>();
  camera.AddComponent<LayerCullingScript>();
  BuildMatchWeather(t, view, level ? LevelsManager::ThemeOf(*level) : EnvSetting::WOOD);

  CarControls& controls = BuildDrivingControls();
  if (seat.autopilot) BuildAutopilot(level, controls);

  Zelk_Demo& director = GameObject::Create("Zelk_Demo").AddComponent<Zelk_Demo>();
  director.selectableVehicles = PlayerCarPrefabs();
  Minimap& minimap = CreateMatchMinimap();
  minimap.markers.push_back({.target = manager.RocketBall});  // the ball stands out on any pitch
  director.PlayerFollower = Handle<Follower>(&minimap);
  director.bumperForce = kKickImpulse;

  MatchHud hud = BuildMatchHud(MissionOf(level), controls, director);
  BuildMatchScreens(hud, controls, director);
  if (seat.startsItself && ReadyToGO::ShowsMissionPanel()) {
    hud.countdown.Invoke("StartGame", kStartPressDelay);
    hud.countdown.tutorialCloseDelay = kStartPressDelay;  // and the tutorial is read as briefly
  }
  // Nobody to answer the revive prompt: it is declined, and a fatal hit loses.
  if (seat.startsItself)
    if (ReviveMenuManager* prompt = hud.hud.reviveMenu->GetComponent<ReviveMenuManager>())
      prompt->declineAfter = kStartPressDelay;
  BuildObjectPool();
}
