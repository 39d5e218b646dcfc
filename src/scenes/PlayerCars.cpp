#include "scenes/PlayerCars.h"
#include "scenes/SceneLooks.h"

#include <algorithm>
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
#include "platform/render/ParticleEmitter.h"
#include "platform/vehicle/CarController.h"
#include "state/MConstants.h"
#include "vehicles/NosController.h"

namespace {
/// One car's looks and feel.
struct CarDef {
  std::string name;
  Color paint;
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
     .mass = 1200.0f,
     .frontTyreGrip = 1.0f,
     .rearTyreGrip = 0.92f,
     .centerOfMassHeight = 0.4f,
     .tuning = {.maxEngineTorque = 265.0f, .maxSpeed = 165.0f, .antiRoll = 1500.0f, .grip = 0.95f}},
    {.name = "Bulldog",
     .paint = {0.25f, 0.45f, 0.25f, 1},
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
     .mass = 1150.0f,
     .bodySize = {1.85f, 0.5f, 4.2f},
     .cabinSize = {1.4f, 0.4f, 1.6f},
     .frontTyreGrip = 1.0f,
     .rearTyreGrip = 0.93f,
     .centerOfMassHeight = 0.36f,
     .tuning = {.maxEngineTorque = 320.0f, .maxSpeed = 192.0f, .antiRoll = 2000.0f, .grip = 1.08f}},
    {.name = "Titan",
     .paint = {0.15f, 0.15f, 0.17f, 1},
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
constexpr int kDebrisPieces = 6;

struct CarLooks {
  std::shared_ptr<Material> paint, glass, tyre, rim, debris;
};

CarLooks LooksOf(const CarDef& def) {
  return {Colored(def.paint), Colored({0.12f, 0.16f, 0.22f, 1}), Colored({0.08f, 0.08f, 0.08f, 1}),
          Colored({0.8f, 0.8f, 0.82f, 1}), Colored({def.paint.r * 0.6f, def.paint.g * 0.6f, def.paint.b * 0.6f, 1})};
}

/// The explosion of one car: a blast effect and debris, all hidden until it goes off.
void BuildExplosion(GameObject& root, const CarDef& def, const CarLooks& looks) {
  ExplosionController& explosion = root.AddComponent<ExplosionController>();
  GameObject& blast = GameObject::Create("Blast", &root.transform());
  ParticleEmitter& fire = blast.AddComponent<ParticleEmitter>();
  fire.burstCount = 25;
  fire.rateOverTime = 6.0f;
  fire.startLifetime = 1.0f;
  fire.startSpeed = 5.0f;
  fire.startSize = 0.8f;
  fire.endSize = 2.2f;
  fire.spreadAngle = 70.0f;
  fire.startColor = {1.0f, 0.5f, 0.1f, 0.5f};
  fire.endColor = {0.3f, 0.1f, 0.05f, 0};
  fire.additive = true;
  blast.SetActive(false);
  explosion.particle = blast;

  const Vector3 half = def.bodySize * 0.5f;
  for (int i = 0; i < kDebrisPieces; ++i) {
    const float x = (i % 2 ? 1.0f : -1.0f) * half.x * 0.5f;
    const float z = (static_cast<float>(i / 2) - 1.0f) * half.z * 0.6f;
    GameObject& piece = Shape("Debris", PrimitiveType::Cube, i < 4 ? looks.debris : looks.tyre, {x, 0.2f, z},
                              {def.bodySize.x * 0.45f, 0.25f, def.bodySize.z * 0.28f}, root.transform());
    piece.AddComponent<BoxCollider>();
    piece.AddComponent<Rigidbody>(RigidbodyDef{.mass = 40.0f, .angularDrag = 0.5f});
    piece.SetActive(false);
    explosion.partsToExplode.push_back(piece);
  }
}

const char* const kWheelNames[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};

bool IsFront(CarController::Wheel slot) { return slot == CarController::FrontLeft || slot == CarController::FrontRight; }
bool IsLeft(CarController::Wheel slot) { return slot == CarController::FrontLeft || slot == CarController::RearLeft; }

/// The top of a wheel's suspension, in the car's space.
Vector3 WheelPlace(CarController::Wheel slot, const CarDef& def) {
  return {(IsLeft(slot) ? -0.5f : 0.5f) * def.track, kSuspensionTop, (IsFront(slot) ? 0.5f : -0.5f) * def.wheelbase};
}

/// The visual of a wheel: a tyre turned to roll about the axle, with a rim bar so the spin shows.
GameObject& WheelModel(GameObject& car, CarController::Wheel slot, const CarDef& def, const CarLooks& looks) {
  GameObject& model = GameObject::Create(std::string("Model") + kWheelNames[slot], &car.transform());
  model.transform().SetLocalPosition(WheelPlace(slot, def) - Vector3{0, kSuspensionTravel * 0.5f, 0});
  const float d = 2.0f * def.wheelRadius;
  GameObject& tyre = Shape("Tyre", PrimitiveType::Cylinder, looks.tyre, {}, {d, def.wheelWidth * 0.5f, d},
                           model.transform());
  tyre.transform().SetLocalEulerAngles({0, 0, 90});
  const float outside = (IsLeft(slot) ? -1.0f : 1.0f) * def.wheelWidth * 0.52f;
  Shape("Rim", PrimitiveType::Cube, looks.rim, {outside, 0, 0}, {0.04f, d * 0.8f, d * 0.22f}, model.transform());
  return model;
}

void AddWheel(GameObject& car, CarController& controller, CarController::Wheel slot, const CarDef& def,
              const CarLooks& looks) {
  const bool front = IsFront(slot);
  const Vector3 place = WheelPlace(slot, def);

  GameObject& colliderObject = GameObject::Create(std::string("Wheel") + kWheelNames[slot], &car.transform());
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

  controller.wheels[slot] = wheel;
  controller.wheelModels[slot] = WheelModel(car, slot, def, looks);
}

struct BodyShapes {
  GameObject& body;
  GameObject& cabin;
  float bodyY;  // height of the body's centre
};

/// The painted body, the cabin and the lights.
BodyShapes BuildBody(GameObject& root, const CarDef& def, const CarLooks& looks) {
  const float bodyY = kSuspensionTop + 0.05f + def.bodySize.y * 0.5f - 0.2f;
  GameObject& body = Shape("Body", PrimitiveType::Cube, looks.paint, {0, bodyY, 0}, def.bodySize, root.transform());
  const float cabinY = bodyY + (def.bodySize.y + def.cabinSize.y) * 0.5f;
  GameObject& cabin =
      Shape("Cabin", PrimitiveType::Cube, looks.glass, {0, cabinY, def.cabinOffset}, def.cabinSize, root.transform());
  // Lights: two bright blocks at the front, two red at the back.
  const auto headlight = Colored({1.0f, 0.97f, 0.8f, 1});
  const auto taillight = Colored({0.9f, 0.05f, 0.05f, 1});
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * def.bodySize.x * 0.32f;
    Shape("Headlight", PrimitiveType::Cube, headlight, {x, bodyY + 0.1f, def.bodySize.z * 0.5f}, {0.35f, 0.15f, 0.05f},
          root.transform());
    Shape("Taillight", PrimitiveType::Cube, taillight, {x, bodyY + 0.1f, -def.bodySize.z * 0.5f}, {0.35f, 0.15f, 0.05f},
          root.transform());
  }
  return {body, cabin, bodyY};
}

void BuildCar(GameObject& root, const CarDef& def, const Prefab& explosionPrefab) {
  const CarLooks looks = LooksOf(def);
  root.tag = Tags::Player;
  root.AddComponent<Rigidbody>(RigidbodyDef{.mass = def.mass, .drag = 0.02f, .angularDrag = 0.1f});
  CarTuning tuning = def.tuning;
  tuning.centerOfMass = {0.0f, def.centerOfMassHeight, 0.05f};
  CarController& controller = root.AddComponent<CarController>(tuning);

  const BodyShapes shapes = BuildBody(root, def, looks);
  const float bodyY = shapes.bodyY;
  shapes.body.tag = Tags::PlayerCollider;
  shapes.body.AddComponent<BoxCollider>();
  shapes.cabin.AddComponent<BoxCollider>();

  GameObject& trigger = GameObject::Create("PlayerTrigger", &root.transform());
  trigger.tag = Tags::PlayerTrigger;
  trigger.transform().SetLocalPosition({0, bodyY, 0});
  trigger.AddComponent<BoxCollider>(BoxColliderDef{.size = def.bodySize + Vector3{0.4f, 0.6f, 0.6f}, .isTrigger = true});

  for (int slot = 0; slot < CarController::kWheelCount; ++slot)
    AddWheel(root, controller, static_cast<CarController::Wheel>(slot), def, looks);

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

  // The missile launcher: its gun on the roof, pointing ahead.
  GameObject& gun = GameObject::Create("Gun", &root.transform());
  gun.transform().SetLocalPosition({0, shapes.cabin.transform().localPosition().y + def.cabinSize.y * 0.5f + 0.4f,
                                    def.bodySize.z * 0.5f});
  MissileShoot& launcher = root.AddComponent<MissileShoot>();
  launcher.gun = gun;
  launcher.rigidbody = root.GetComponent<Rigidbody>();

  GameObject& explosion = Instantiate(explosionPrefab, {0, bodyY, 0}, Quaternion::identity(), &root.transform());
  explosion.GetComponent<ExplosionController>()->partsToDeactive.push_back(root);
}
}  // namespace

const std::vector<const Prefab*>& PlayerCarPrefabs() {
  static const std::vector<const Prefab*> prefabs = [] {
    std::vector<const Prefab*> list;
    for (const CarDef& def : kCars) {
      const Prefab& explosion = Prefab::Register(def.name + "Explosion", [&def](GameObject& root) {
        BuildExplosion(root, def, LooksOf(def));
      });
      list.push_back(&Prefab::Register(def.name, [&def, &explosion](GameObject& root) { BuildCar(root, def, explosion); }));
    }
    return list;
  }();
  return prefabs;
}

int PlayerCarCount() { return static_cast<int>(std::size(kCars)); }

const std::string& PlayerCarName(int number) {
  static const std::string none;
  return number >= 1 && number <= PlayerCarCount() ? kCars[number - 1].name : none;
}

GameObject& BuildDisplayCar(int number, Transform& parent) {
  const CarDef& def = kCars[std::clamp(number, 1, PlayerCarCount()) - 1];
  const CarLooks looks = LooksOf(def);
  GameObject& root = GameObject::Create("DisplayCar" + std::to_string(number), &parent);
  BuildBody(root, def, looks);
  for (int slot = 0; slot < CarController::kWheelCount; ++slot)
    WheelModel(root, static_cast<CarController::Wheel>(slot), def, looks);
  return root;
}
