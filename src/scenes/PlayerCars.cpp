#include "scenes/PlayerCars.h"
#include "scenes/CarBody.h"
#include "scenes/CarParts.h"
#include "scenes/SceneLooks.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <string>

#include "combat/ExplosionController.h"
#include "combat/MissileShoot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Extrusion.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/vehicle/CarController.h"
#include "presentation/PadRumble.h"
#include "presentation/Helper.h"
#include "presentation/TavikWheelSkidmarks.h"
#include "presentation/WaterWheel.h"
#include "scenes/SoccerGear.h"
#include "state/MConstants.h"
#include "vehicles/NosController.h"

namespace {
/// One car's looks and feel.
struct CarDef {
  std::string name;
  Color paint;
  CarShape shape = CarShape::Coupe;
  float mass = 1200.0f;
  Vector3 bodySize{1.8f, 0.6f, 4.0f};
  Vector3 cabinSize{1.5f, 0.5f, 1.9f};
  float cabinOffset = -0.3f;  // along the car, from the body's centre
  float wheelRadius = 0.36f;
  float wheelWidth = 0.3f;
  float track = 1.7f;      // distance between left and right wheels
  float wheelbase = 2.7f;  // distance between front and rear axles
  // The tyres' grip on each axle (the friction curves' stiffness): more at the
  // back makes a car steady, less makes it lively.
  float frontTyreGrip = 1.0f;
  float rearTyreGrip = 1.0f;
  float centerOfMassHeight = 0.35f;  // above the car's origin: higher leans more in corners
  CarTuning tuning;
};

// In garage order, each a step up from the one before in top speed, sprint and
// cornering grip: a forgiving front-drive starter, a lively rear-drive coupe,
// a heavy and planted all-wheel-drive brute, a lively rear-drive sports car
// and the fastest of all, an all-wheel-drive supercar.
const CarDef kCars[] = {
    {.name = "Rookie",
     .paint = {0.9f, 0.75f, 0.15f, 1},
     .shape = CarShape::Hatch,
     .mass = 1050.0f,
     .bodySize = {1.7f, 0.6f, 3.7f},
     .wheelbase = 2.45f,
     .frontTyreGrip = 1.0f,
     .rearTyreGrip = 1.15f,
     .centerOfMassHeight = 0.42f,
     .tuning = {.maxEngineTorque = 235.0f, .maxSpeed = 150.0f, .drive = DriveLayout::FrontWheels,
                .lowSpeedSteerAngle = 38.0f, .antiRoll = 1500.0f, .grip = 0.89f}},
    {.name = "Striker",
     .paint = {0.85f, 0.15f, 0.12f, 1},
     .shape = CarShape::Coupe,
     .mass = 1200.0f,
     .frontTyreGrip = 1.0f,
     .rearTyreGrip = 0.92f,
     .centerOfMassHeight = 0.4f,
     .tuning = {.maxEngineTorque = 265.0f, .maxSpeed = 165.0f, .antiRoll = 1500.0f, .grip = 0.95f}},
    {.name = "Bulldog",
     .paint = {0.25f, 0.45f, 0.25f, 1},
     .shape = CarShape::Truck,
     .mass = 1750.0f,
     .bodySize = {2.0f, 0.8f, 4.4f},
     .cabinSize = {1.8f, 0.7f, 1.8f},
     .cabinOffset = 0.4f,
     .wheelRadius = 0.45f,
     .wheelWidth = 0.4f,
     .track = 1.9f,
     .wheelbase = 2.9f,
     .frontTyreGrip = 1.0f,
     .rearTyreGrip = 1.12f,
     .centerOfMassHeight = 0.36f,
     .tuning = {.maxEngineTorque = 290.0f, .maxSpeed = 180.0f, .drive = DriveLayout::AllWheels,
                .lowSpeedSteerAngle = 30.0f, .antiRoll = 3000.0f, .grip = 1.04f}},
    {.name = "Viper",
     .paint = {0.15f, 0.4f, 0.9f, 1},
     .shape = CarShape::Sports,
     .mass = 1150.0f,
     .bodySize = {1.85f, 0.5f, 4.2f},
     .cabinSize = {1.4f, 0.4f, 1.6f},
     .frontTyreGrip = 1.0f,
     .rearTyreGrip = 0.93f,
     .centerOfMassHeight = 0.36f,
     .tuning = {.maxEngineTorque = 320.0f, .maxSpeed = 192.0f, .antiRoll = 2000.0f, .grip = 1.08f}},
    {.name = "Titan",
     .paint = {0.15f, 0.15f, 0.17f, 1},
     .shape = CarShape::Super,
     .mass = 1450.0f,
     .bodySize = {1.95f, 0.55f, 4.5f},
     .cabinSize = {1.5f, 0.45f, 1.8f},
     .wheelRadius = 0.38f,
     .track = 1.8f,
     .wheelbase = 2.85f,
     .frontTyreGrip = 1.0f,
     .rearTyreGrip = 1.05f,
     .centerOfMassHeight = 0.38f,
     .tuning = {.maxEngineTorque = 320.0f, .maxSpeed = 204.0f, .drive = DriveLayout::AllWheels,
                .lowSpeedSteerAngle = 33.0f, .antiRoll = 3000.0f, .grip = 1.19f}},
};

// The suspension top sits this far above the car's origin.
constexpr float kSuspensionTop = 0.45f;
constexpr float kSuspensionTravel = 0.25f;
// Spring and damper per kilogram of car, per wheel: about 1.3 bounces a
// second, damped a little below critical.
constexpr float kSpringPerKilogram = 22.0f;
constexpr float kDamperPerKilogram = 3.0f;

// The aim pointer floats this far over the roof and goes once the car is this near its target.
constexpr float kAimPointerHeight = 1.5f;
constexpr float kAimPointerHideDistance = 15.0f;

const char* const kWheelNames[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};

bool IsLeft(CarController::Wheel slot) { return slot == CarController::FrontLeft || slot == CarController::RearLeft; }

/// The top of the wheel's suspension in the car's frame.
Vector3 WheelPlace(const CarDef& def, CarController::Wheel slot) {
  const bool front = slot == CarController::FrontLeft || slot == CarController::FrontRight;
  return {(IsLeft(slot) ? -0.5f : 0.5f) * def.track, kSuspensionTop, (front ? 0.5f : -0.5f) * def.wheelbase};
}

float BodyY(const CarDef& def) { return kSuspensionTop + 0.05f + def.bodySize.y * 0.5f - 0.2f; }

/// The car's shell and its wheels' models, at rest half-way down their travel.
void BuildLooks(Transform& car, const CarDef& def, std::array<Handle<GameObject>, CarController::kWheelCount>& wheels) {
  BuildCarBody(car, {.shape = def.shape, .paint = def.paint, .bodySize = def.bodySize, .cabinSize = def.cabinSize,
                     .cabinOffset = def.cabinOffset, .bodyY = BodyY(def)});
  for (int i = 0; i < CarController::kWheelCount; ++i) {
    const auto slot = static_cast<CarController::Wheel>(i);
    wheels[i] = BuildWheelModel(std::string("Model") + kWheelNames[i], car,
                                WheelPlace(def, slot) - Vector3{0, kSuspensionTravel * 0.5f, 0}, def.wheelRadius,
                                def.wheelWidth, IsLeft(slot));
  }
}

void AddWheel(GameObject& car, CarController& controller, CarController::Wheel slot, const CarDef& def) {
  const bool front = slot == CarController::FrontLeft || slot == CarController::FrontRight;
  const Vector3 place = WheelPlace(def, slot);

  GameObject& colliderObject = GameObject::Create(std::string("Wheel") + kWheelNames[slot], &car.transform());
  colliderObject.SetLayer(Layers::WheelLayer);
  colliderObject.transform().SetLocalPosition(place);
  WheelCollider& wheel = colliderObject.AddComponent<WheelCollider>();
  wheel.radius = def.wheelRadius;
  wheel.suspensionDistance = kSuspensionTravel;
  wheel.mass = 20.0f;
  // Stiff enough for the car's weight, damped close to critical.
  wheel.suspensionSpring.spring = def.mass * kSpringPerKilogram;
  wheel.suspensionSpring.damper = def.mass * kDamperPerKilogram;
  // Tyre forces at the ground, so the body leans in corners and dips under braking.
  wheel.forceAppPointDistance = 0.0f;
  // A road tyre: grip peaks at a modest slip and a sliding tyre keeps most of it.
  wheel.forwardFriction = {.extremumSlip = 0.2f, .extremumValue = 1.0f, .asymptoteSlip = 0.6f, .asymptoteValue = 0.8f,
                           .stiffness = front ? def.frontTyreGrip : def.rearTyreGrip};
  wheel.sidewaysFriction.stiffness = front ? def.frontTyreGrip : def.rearTyreGrip;
  colliderObject.AddComponent<TavikWheelSkidmarks>().vehicle = car;

  controller.wheels[slot] = wheel;
}

/// The arrow hovering over the roof that points the way to the player's aim
/// point (the ball, in soccer and free driving) and is gone for good once
/// the car has come near it; mission levels put it away at once.
void BuildAimPointer(GameObject& root, float roofY) {
  static const std::shared_ptr<const Mesh> arrow = [] {
    const Vector2 outline[] = {{-0.7f, -0.8f}, {1.2f, 0}, {-0.7f, 0.8f}};  // one piece, so that it hides whole
    return std::make_shared<const Mesh>(CreateExtrusion(outline, 0.3f, 0.06f));
  }();
  static const std::shared_ptr<Material> paint = [] {
    auto m = Colored({1.0f, 0.82f, 0.1f, 1});
    m->specular = 0.5f;  // lit and glossy, so that its faces show which way it points
    return m;
  }();
  GameObject& marker = GameObject::Create("AimPointer", &root.transform());
  marker.transform().SetLocalPosition({0, roofY + kAimPointerHeight, 0});
  marker.AddComponent<Helper>().DistanceToHide = kAimPointerHideDistance;
  GameObject& piece = GameObject::Create("Arrow", &marker.transform());
  piece.transform().SetLocalEulerAngles({0, 0, 90});  // the outline laid flat, its point ahead
  piece.transform().SetLocalScale(Vector3::one() * 0.6f);  // small enough not to hide the ball behind it
  piece.AddComponent<MeshFilter>(arrow);
  piece.AddComponent<MeshRenderer>(paint).castShadows = false;
}

void BuildCar(GameObject& root, const CarDef& def, const Prefab& explosionPrefab) {
  root.tag = Tags::Player;
  root.SetLayer(Layers::PlayerCarLayer);
  root.AddComponent<Rigidbody>(RigidbodyDef{.mass = def.mass, .drag = 0.02f, .angularDrag = 0.1f});
  CarTuning tuning = def.tuning;
  tuning.centerOfMass = {0.0f, def.centerOfMassHeight, 0.05f};
  CarController& controller = root.AddComponent<CarController>(tuning);

  const float bodyY = BodyY(def);
  // The body and cabin colliders are plain boxes; the shell drawn over them is its own.
  GameObject& body = GameObject::Create("Body", &root.transform());
  body.transform().SetLocalPosition({0, bodyY, 0});
  body.transform().SetLocalScale(def.bodySize);
  body.tag = Tags::PlayerCollider;
  body.SetLayer(Layers::PlayerCarLayer);
  body.AddComponent<BoxCollider>();
  const float cabinY = bodyY + (def.bodySize.y + def.cabinSize.y) * 0.5f;
  GameObject& cabin = GameObject::Create("Cabin", &root.transform());
  cabin.transform().SetLocalPosition({0, cabinY, def.cabinOffset});
  cabin.transform().SetLocalScale(def.cabinSize);
  cabin.SetLayer(Layers::PlayerCarLayer);
  cabin.AddComponent<BoxCollider>();
  BuildLooks(root.transform(), def, controller.wheelModels);
  for (int i = 0; i < CarController::kWheelCount; ++i)
    AddWaterWheel<WaterWheel>(root.transform(), *controller.wheelModels[i], def.wheelRadius, def.wheelWidth,
                              IsLeft(static_cast<CarController::Wheel>(i)));

  GameObject& trigger = GameObject::Create("PlayerTrigger", &root.transform());
  trigger.tag = Tags::PlayerTrigger;
  trigger.SetLayer(Layers::PlayerProximityLayer);
  trigger.transform().SetLocalPosition({0, bodyY, 0});
  trigger.AddComponent<BoxCollider>(BoxColliderDef{.size = def.bodySize + Vector3{0.4f, 0.6f, 0.6f}, .isTrigger = true});

  AddPlayerBallGear(root, controller, def.bodySize, bodyY);
  BuildAimPointer(root, cabinY + def.cabinSize.y * 0.5f);
  BuildImpactSparks(root);
  root.AddComponent<PadRumble>();

  for (int slot = 0; slot < CarController::kWheelCount; ++slot)
    AddWheel(root, controller, static_cast<CarController::Wheel>(slot), def);
  BuildArrivalSmoke(root, {controller.wheels.begin(), controller.wheels.end()});

  // Exhaust and nitrous flame at the back.
  const Vector3 tailpipe{def.bodySize.x * 0.3f, bodyY - 0.15f, -def.bodySize.z * 0.5f - 0.1f};
  GameObject& exhaust = GameObject::Create("Exhaust", &root.transform());
  exhaust.transform().SetLocalPosition(tailpipe);
  ParticleEmitter& smoke = exhaust.AddComponent<ParticleEmitter>();
  smoke.direction = Vector3::back();
  smoke.rateOverTime = 12.0f;
  smoke.startLifetime = 0.8f;
  smoke.startSpeed = 1.0f;
  smoke.startSize = 0.15f;
  smoke.endSize = 0.6f;
  smoke.startColor = {0.6f, 0.6f, 0.6f, 0.35f};
  smoke.endColor = {0.7f, 0.7f, 0.7f, 0};
  GameObject& flame = GameObject::Create("NosFlame", &root.transform());
  flame.transform().SetLocalPosition(tailpipe);
  ParticleEmitter& fire = flame.AddComponent<ParticleEmitter>();
  fire.direction = Vector3::back();
  fire.spreadAngle = 8.0f;
  fire.rateOverTime = 90.0f;
  fire.startLifetime = 0.25f;
  fire.startSpeed = 9.0f;
  fire.startSize = 0.35f;
  fire.endSize = 0.1f;
  fire.startColor = {0.3f, 0.55f, 1.0f, 1};
  fire.endColor = {1.0f, 0.5f, 0.1f, 0};
  fire.additive = true;
  flame.SetActive(false);
  NosController& nos = root.AddComponent<NosController>();
  nos.carController = controller;
  nos.nosParticles = flame;
  nos.defaultParticles = exhaust;

  // The missile launcher: its gun over the bonnet, pointing ahead, far
  // enough out that the car does not run into its own missile.
  GameObject& gun = GameObject::Create("Gun", &root.transform());
  gun.transform().SetLocalPosition({0, cabinY + def.cabinSize.y * 0.5f + 0.4f, def.bodySize.z * 0.5f + 1.6f});
  MissileShoot& launcher = root.AddComponent<MissileShoot>();
  launcher.gun = gun;
  launcher.rigidbody = root.GetComponent<Rigidbody>();

  GameObject& explosion = Instantiate(explosionPrefab, {0, bodyY, 0}, Quaternion::identity(), &root.transform());
  explosion.GetComponent<ExplosionController>()->partsToDeactive.push_back(root);
}
}  // namespace

std::vector<const Prefab*> PlayerCarPrefabs() {
  std::vector<const Prefab*> list;
  for (const CarDef& def : kCars) {
    const Prefab& explosion = Prefab::Register(def.name + "Explosion", [&def](GameObject& root) {
      BuildCarExplosion(root, def.bodySize, LooksOf(def.paint));
    });
    list.push_back(&Prefab::Register(def.name, [&def, &explosion](GameObject& root) { BuildCar(root, def, explosion); }));
  }
  return list;
}

int PlayerCarCount() { return static_cast<int>(std::size(kCars)); }

const std::string& PlayerCarName(int number) {
  static const std::string none;
  return number >= 1 && number <= PlayerCarCount() ? kCars[number - 1].name : none;
}

GameObject& BuildDisplayCar(int number, Transform& parent) {
  const CarDef& def = kCars[std::clamp(number, 1, PlayerCarCount()) - 1];
  GameObject& root = GameObject::Create("DisplayCar" + std::to_string(number), &parent);
  std::array<Handle<GameObject>, CarController::kWheelCount> wheels;
  BuildLooks(root.transform(), def, wheels);
  return root;
}
