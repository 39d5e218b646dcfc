#include "scenes/DrivingArena.h"

#include <cstring>
#include <memory>
#include <string>

#include "combat/ObjectPool.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "match/ReadyToGO.h"
#include "platform/core/Prefab.h"
#include "platform/anim/Follower.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/vehicle/CarAutopilot.h"
#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/ControlButton.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/Widgets.h"
#include "platform/render/Minimap.h"
#include "scenes/MatchHud.h"
#include "scenes/MatchMinimap.h"
#include "scenes/MatchScreens.h"
#include "scenes/PlayerCars.h"
#include "scenes/SceneLooks.h"
#include "state/MConstants.h"
#include "vehicles/Zelk_Demo.h"

namespace {
constexpr float kHalfSize = 80.0f;  // metres from the centre to a wall
// The grass runs on past the walls, so that the minimap at its highest, over a
// car in a corner of the arena, still shows ground to its edges; only the
// arena itself has a floor to drive on.
constexpr float kGrassHalfSize = 250.0f;
constexpr float kTurfTileSize = 10.0f;  // metres per repeat of the turf texture
constexpr float kWallHeight = 3.0f;
const Vector3 kSpawn{0.0f, 0.0f, -45.0f};
const Vector3 kKickOff{0.0f, 1.5f, 0.0f};
constexpr float kBallRadius = 1.2f;
constexpr float kAutopilotStartDelay = 0.5f;

/// A static box with a look.
GameObject& Block(const std::string& name, const std::shared_ptr<Material>& material, Vector3 position, Vector3 size,
                  Vector3 euler, Transform& parent) {
  GameObject& o = Shape(name, PrimitiveType::Cube, material, position, size, parent);
  o.transform().SetLocalEulerAngles(euler);
  o.AddComponent<BoxCollider>();
  return o;
}

GameObject& Marker(const std::string& name, Vector3 position, Transform& parent) {
  GameObject& o = GameObject::Create(name, &parent);
  o.transform().SetLocalPosition(position);
  return o;
}

void BuildGround(Transform& root) {
  UseDaySky();
  GameObject& ground = GameObject::Create("Ground", &root);
  GameObject& floor = GameObject::Create("Floor", &ground.transform());
  floor.transform().SetLocalPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>(BoxColliderDef{.size = {2 * kHalfSize, 1, 2 * kHalfSize}});
  constexpr float kPlaneSize = 10.0f;  // the plane primitive's side
  const float tiles = 2 * kGrassHalfSize / kTurfTileSize;
  Shape("Surface", PrimitiveType::Plane, Turf({tiles, tiles}), {},
        {2 * kGrassHalfSize / kPlaneSize, 1, 2 * kGrassHalfSize / kPlaneSize}, ground.transform());

  const auto wall = Colored({0.75f, 0.75f, 0.78f, 1});
  const float length = 2 * kHalfSize + 2;
  Block("Wall", wall, {0, kWallHeight / 2, kHalfSize}, {length, kWallHeight, 1}, {}, root);
  Block("Wall", wall, {0, kWallHeight / 2, -kHalfSize}, {length, kWallHeight, 1}, {}, root);
  Block("Wall", wall, {kHalfSize, kWallHeight / 2, 0}, {1, kWallHeight, length}, {}, root);
  Block("Wall", wall, {-kHalfSize, kWallHeight / 2, 0}, {1, kWallHeight, length}, {}, root);

  // Ramps: tilted slabs half sunk into the ground, their low edge flush with it.
  const auto ramp = Colored({0.95f, 0.55f, 0.15f, 1});
  Block("Ramp", ramp, {30, 0.9f, -20}, {8, 1, 14}, {-10, 0, 0}, root);
  Block("Ramp", ramp, {-35, 0.9f, 20}, {8, 1, 14}, {-10, 90, 0}, root);
  Block("Ramp", ramp, {20, 1.2f, 40}, {10, 1, 18}, {-12, -135, 0}, root);
  const auto crate = Colored({0.55f, 0.38f, 0.2f, 1});
  Block("Crate", crate, {-20, 0.75f, -25}, {1.5f, 1.5f, 1.5f}, {0, 20, 0}, root);
  Block("Crate", crate, {-22, 0.75f, -22}, {1.5f, 1.5f, 1.5f}, {0, 50, 0}, root);
  Block("Crate", crate, {45, 0.75f, 30}, {1.5f, 1.5f, 1.5f}, {0, 10, 0}, root);

  GameObject& sun = GameObject::Create("Directional Light", &root);
  sun.transform().SetLocalEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();
}

/// The pool takes every kind of pooled object whose template is registered.
void BuildObjectPool() {
  ObjectPool& pool = GameObject::Create("Pool").AddComponent<ObjectPool>();
  for (const char* kind : {"Missile", "AIMissile", "Explosion", "HitEffect", "HealthPack", "MissilePack"})
    if (const Prefab* prefab = Prefab::Find(kind)) pool.objectPrefabs.push_back(prefab);
}

/// Four intro cameras round the field, shown one after another by the countdown.
void AddIntroCameras(Level& level) {
  const Vector3 poses[] = {{-60, 22, -60}, {60, 18, -60}, {60, 22, 60}, {-60, 18, 60}};
  for (const Vector3& at : poses) {
    GameObject& object = GameObject::Create("IntroCamera", &level.transform());
    object.transform().SetLocalPosition(at);
    object.transform().LookAt({0, 0, 0});
    object.AddComponent<Camera>().depth = 1.0f;  // over the chase camera while it is on
    object.SetActive(false);
    level.CamerasList.push_back(object);
  }
}

/// One level object: inactive until the levels manager picks it.
Handle<Level> MakeLevel(const std::string& name, Transform& parent) {
  GameObject& object = GameObject::Create(name, &parent);
  Level& level = object.AddComponent<Level>();
  level.LastKnownPosition = Marker("LastKnownPosition", kSpawn, object.transform());
  level.ballPostion = Marker("BallPosition", kKickOff, object.transform());
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 ? 1.0f : -1.0f) * 50.0f;
    const float z = (i / 2 ? 1.0f : -1.0f) * 50.0f;
    level.SpwanPoints.push_back(Marker("SpawnPoint", {x, 0.5f, z}, object.transform()));
  }
  AddIntroCameras(level);
  object.SetActive(false);
  return level;
}

GameObject& BuildBall(Transform& root) {
  GameObject& ball =
      Shape("RocketBall", PrimitiveType::Sphere, Colored(Color::white()), kKickOff, Vector3::one() * (2 * kBallRadius), root);
  ball.AddComponent<SphereCollider>();
  // Held still until the countdown releases it.
  ball.AddComponent<Rigidbody>(RigidbodyDef{.mass = 20.0f, .drag = 0.1f, .angularDrag = 0.3f, .isKinematic = true});
  ball.SetActive(false);
  return ball;
}

/// The on-screen driving controls: pedals bottom right, steering bottom left,
/// each button naming the keys that hold it too on a dark key cap below its
/// arrow, large enough to read on a small or portrait window (the canvas
/// scales everything by the screen's shorter fit).
CarControls& BuildControls() {
  Canvas& canvas = CreateCanvas("DrivingControls");
  CarControls& controls = canvas.gameObject().AddComponent<CarControls>();
  Transform& parent = canvas.transform();
  auto button = [&](const char* name, const char* sprite, const char* keys, InputAction binding, float sign,
                    Vector2 anchor, Vector2 position, Vector2 size = {120, 120}) {
    Button& widget = CreateButton(parent, name, {.anchorMin = anchor, .anchorMax = anchor, .position = position, .size = size},
                                  {.image = {.color = {1, 1, 1, 0.45f}, .sprite = SpriteSheet::Find(sprite)}});
    if (*keys) {
      Image& cap = CreateImage(widget.transform(), "Key",
                               {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, -6},
                                .size = {30.0f + 16.0f * static_cast<float>(std::strlen(keys)), 40}},
                               {.color = {0.05f, 0.06f, 0.08f, 0.7f}, .sprite = SpriteSheet::Find("Panel"),
                                .type = Image::Type::Sliced, .raycastTarget = false});
      CreateText(cap.transform(), "Text", RectDef::Stretch(), {.text = keys, .fontSize = 28, .wrap = false});
    }
    widget.navigable = false;  // the arrow keys drive the car, not the selection
    ControlButton& control = widget.gameObject().AddComponent<ControlButton>(binding, sign);
    control.widget = widget;
    return Handle<ControlButton>(control);
  };
  const Vector2 bottomLeft{0, 0}, bottomRight{1, 0};
  controls.leftButton = button("Left", "ArrowLeft", "A", InputAction::Steer, -1, bottomLeft, {100, 100});
  controls.rightButton = button("Right", "ArrowRight", "D", InputAction::Steer, 1, bottomLeft, {250, 100});
  controls.brakeButton = button("Brake", "ArrowDown", "S", InputAction::Brake, 1, bottomRight, {-250, 100});
  controls.gasButton = button("Gas", "ArrowUp", "W", InputAction::Throttle, 1, bottomRight, {-100, 100});
  controls.NOSButton = button("Nitro", "Play", "Shift", InputAction::Nitro, 1, bottomRight, {-100, 250}, {100, 100});
  controls.handbrakeButton =
      button("Handbrake", "Pause", "E", InputAction::Handbrake, 1, bottomRight, {-250, 250}, {100, 100});
  // Gears are automatic: no key holds the gear button.
  controls.gearButton = button("Gear", "Gear", "", InputAction::Submit, 0, bottomRight, {-380, 100}, {90, 90});
  Image& wheel = CreateImage(parent, "SteeringWheel",
                             {.anchorMin = bottomLeft, .anchorMax = bottomLeft, .position = {180, 160}, .size = {240, 240}},
                             {.color = {1, 1, 1, 0.35f}, .sprite = SpriteSheet::Find("Ring")});
  SteeringWheel& steering = wheel.gameObject().AddComponent<SteeringWheel>();
  steering.targetGraphic = wheel;
  // A mark at the top of the rim shows how far the wheel is turned.
  CreateImage(wheel.transform(), "Mark", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -20}, .size = {40, 40}},
              {.color = {1, 1, 1, 0.6f}, .sprite = SpriteSheet::Find("ArrowUp"), .raycastTarget = false});
  controls.steeringWheel = steering;
  // As the start countdown leaves them: the handbrake and gear buttons hidden.
  controls.disableControlles();
  controls.enableControlles();
  return controls;
}
}  // namespace

void BuildDrivingArena(bool autopilot) {
  GameObject& root = GameObject::Create("Arena");
  BuildGround(root.transform());

  GameObject& levels = GameObject::Create("Levels", &root.transform());
  LevelsManager& manager = levels.AddComponent<LevelsManager>();
  manager.freeLevel = MakeLevel("FreeLevel", levels.transform());
  for (int n = 1; n <= MConstants::MaxLevelNumbers; ++n) {
    manager.Levels.push_back(MakeLevel("Level" + std::to_string(n), levels.transform()));
    manager.SoccerModeLevels.push_back(MakeLevel("SoccerLevel" + std::to_string(n), levels.transform()));
  }
  manager.RocketBall = BuildBall(root.transform());
  GameObject& target = GameObject::Create("PlayerTarget", &root.transform());
  target.tag = Tags::PlayerTarget;
  manager.PlayerTarget = target;

  GameObject& camera = GameObject::Create("Main Camera");
  camera.tag = Camera::kMainCameraTag;
  camera.transform().SetPosition(kSpawn + Vector3{0, 3, -7});
  camera.AddComponent<Camera>();
  camera.AddComponent<AudioListener>();
  camera.AddComponent<ChaseCamera>();

  CarControls& controls = BuildControls();
  if (autopilot) {
    CarAutopilot& driver = GameObject::Create("Autopilot").AddComponent<CarAutopilot>();
    driver.radius = 62.0f;  // clear of the ramps and crates
    driver.controls = controls;
  }

  Zelk_Demo& director = GameObject::Create("Zelk_Demo").AddComponent<Zelk_Demo>();
  director.selectableVehicles = PlayerCarPrefabs();
  director.PlayerFollower = Handle<Follower>(&CreateMatchMinimap());
  director.bumperForce = 300.0f;

  MatchHud hud = BuildMatchHud(MissionOf(manager.CurrentLevel()), controls, director);
  BuildMatchScreens(hud, controls, director);
  // The built-in driver starts the match as a player would, from the mission panel.
  if (autopilot && ReadyToGO::ShowsMissionPanel()) hud.countdown.Invoke("StartGame", kAutopilotStartDelay);
  BuildObjectPool();
}
