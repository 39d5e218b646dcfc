#include "scenes/AICars.h"

#include <string>

#include "combat/AIMissileShooter.h"
#include "combat/EnemyScreenSpaceUIScript.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/ScalarCurve.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleEmitter.h"
#include "combat/ExplosionController.h"
#include "presentation/TavikWheelCollider.h"
#include "scenes/CarBody.h"
#include "scenes/CarParts.h"
#include "scenes/HealthBar.h"
#include "scenes/SceneLooks.h"
#include "state/MConstants.h"
#include "scenes/SoccerGear.h"
#include "vehicles/AITrigger.h"
#include "vehicles/AIWaterWheels.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
constexpr float kMass = 1200.0f;
const Vector3 kBodySize{1.8f, 0.6f, 4.0f};
const Vector3 kCabinSize{1.5f, 0.5f, 1.8f};
constexpr float kCabinOffset = -0.3f;
constexpr float kWheelRadius = 0.36f;
constexpr float kWheelWidth = 0.3f;
constexpr float kTrack = 1.7f;
constexpr float kWheelbase = 2.7f;
// The suspension top sits this far above the car's origin.
constexpr float kSuspensionTop = 0.45f;
constexpr float kSuspensionTravel = 0.25f;
constexpr float kBodyY = kSuspensionTop + 0.05f + 0.3f - 0.2f;

// Full-gear speeds (the AI's speed figure, body speed × 3) and the torque
// factor of each gear over speed: strong from a standstill in first, each
// higher gear pulling over its own range, the top gear dying away at the
// highest top speed an AI car can be given (200).
const std::vector<float> kGearSpeeds{40, 70, 100, 130, 160, 200};
std::vector<ScalarCurve> TorqueCurves() {
  return {
      ScalarCurve{{0, 1.0f}, {40, 1.0f}, {60, 0.4f}},
      ScalarCurve{{0, 0.6f}, {36, 0.9f}, {70, 0.9f}, {95, 0.35f}},
      ScalarCurve{{0, 0.5f}, {63, 0.8f}, {100, 0.8f}, {130, 0.3f}},
      ScalarCurve{{0, 0.4f}, {90, 0.7f}, {130, 0.7f}, {165, 0.3f}},
      ScalarCurve{{0, 0.35f}, {117, 0.6f}, {160, 0.6f}, {195, 0.25f}},
      ScalarCurve{{0, 0.3f}, {144, 0.5f}, {185, 0.3f}, {200, 0.0f}},
  };
}

struct Side {
  const char* name;
  Color paint;
  Color marker;
  CarShape shape;
};
// Told apart from each other and from every player car at a glance: the
// opponents a winged magenta, the team-mates a white coupe under a cyan flag;
// no garage car wears either colour.
const Side kOpponent{"AIOpponentCar", {0.78f, 0.12f, 0.62f, 1}, {0.2f, 0.03f, 0.15f, 1}, CarShape::Sports};
const Side kTeamMate{"AITeamMateCar", {0.92f, 0.94f, 0.96f, 1}, {0.1f, 0.8f, 0.95f, 1}, CarShape::Coupe};


/// A wheel collider with its mesh; tyres grip harder sideways at the back so
/// that the car's yaw assist turns it without spinning it out.
WheelCollider& AddWheel(GameObject& car, Transform& colliders, const char* name, bool front, bool left,
                        Handle<GameObject>& mesh) {
  const Vector3 place{(left ? -0.5f : 0.5f) * kTrack, kSuspensionTop, (front ? 0.5f : -0.5f) * kWheelbase};
  GameObject& object = GameObject::Create(std::string(name) + "Wheel", &colliders);
  object.SetLayer(Layers::WheelLayer);
  object.transform().SetLocalPosition(place);
  WheelCollider& wheel = object.AddComponent<WheelCollider>();
  wheel.radius = kWheelRadius;
  wheel.suspensionDistance = kSuspensionTravel;
  wheel.mass = 20.0f;
  wheel.suspensionSpring.spring = 30000.0f;
  wheel.suspensionSpring.damper = 4000.0f;
  wheel.forceAppPointDistance = 0.15f;
  wheel.wheelDampingRate = 0.5f;
  wheel.forwardFriction = {.extremumSlip = 0.4f, .extremumValue = 1.0f, .asymptoteSlip = 0.8f,
                           .asymptoteValue = 0.75f, .stiffness = 1.75f};
  wheel.sidewaysFriction = {.extremumSlip = 0.25f, .extremumValue = 1.0f, .asymptoteSlip = 0.5f,
                            .asymptoteValue = 0.75f, .stiffness = front ? 2.0f : 3.0f};
  object.AddComponent<TavikWheelCollider>();
  GameObject& model = BuildWheelModel(std::string(name) + "Model", car.transform(),
                                      place - Vector3{0, kSuspensionTravel * 0.5f, 0}, kWheelRadius, kWheelWidth, left);
  mesh = model;
  // Its sensor rides on the car's body; sensors leave the car's contacts as they are.
  AddWaterWheel<AIWaterWheels>(car.transform(), model, kWheelRadius, kWheelWidth, left);
  return wheel;
}

/// Opponents wear two horns on the roof, team-mates a flag on a mast.
void BuildMarker(Transform& chassis, const Side& side, AICarKind kind) {
  const auto marker = Colored(side.marker);
  const float roof = kBodyY + kBodySize.y * 0.5f + kCabinSize.y;
  if (kind == AICarKind::Opponent) {
    for (float x : {-0.45f, 0.45f}) {
      GameObject& horn =
          Shape("Horn", PrimitiveType::Cube, marker, {x, roof + 0.2f, kCabinOffset + 0.3f}, {0.18f, 0.5f, 0.18f}, chassis);
      horn.transform().SetLocalEulerAngles({-20, 0, x < 0 ? 25.0f : -25.0f});
    }
    return;
  }
  Shape("Mast", PrimitiveType::Cylinder, Colored({0.3f, 0.3f, 0.32f, 1}), {0.5f, roof + 0.6f, kCabinOffset - 0.6f},
        {0.06f, 0.6f, 0.06f}, chassis);
  Shape("Flag", PrimitiveType::Cube, marker, {0.5f, roof + 1.0f, kCabinOffset - 0.95f},
        {0.04f, 0.35f, 0.6f}, chassis);
}

void BuildAICar(GameObject& root, AICarKind kind, const Prefab& explosionPrefab) {
  const Side& side = kind == AICarKind::Opponent ? kOpponent : kTeamMate;
  root.SetLayer(Layers::CarLayer);
  root.AddComponent<Rigidbody>(RigidbodyDef{.mass = kMass, .angularDrag = 0.05f});
  TavikSmartAICar& car = root.AddComponent<TavikSmartAICar>();
  car.isPlayerAI = kind == AICarKind::TeamMate;

  // What leans: the body and cabin meshes, the lights and the marker; the colliders stay put.
  GameObject& chassis = GameObject::Create("Chassis", &root.transform());
  const float cabinY = kBodyY + (kBodySize.y + kCabinSize.y) * 0.5f;
  BuildCarBody(chassis.transform(), {.shape = side.shape, .paint = side.paint, .bodySize = kBodySize,
                                     .cabinSize = kCabinSize, .cabinOffset = kCabinOffset, .bodyY = kBodyY});
  BuildMarker(chassis.transform(), side, kind);
  car.chassis = chassis;
  BuildImpactSparks(root);

  GameObject& body = GameObject::Create("BodyCollider", &root.transform());
  body.tag = Tags::AICarCollider;
  body.SetLayer(Layers::CarLayer);
  body.transform().SetLocalPosition({0, kBodyY, 0});
  body.AddComponent<BoxCollider>(BoxColliderDef{.size = kBodySize});
  GameObject& cabin = GameObject::Create("CabinCollider", &root.transform());
  cabin.SetLayer(Layers::CarLayer);
  cabin.transform().SetLocalPosition({0, cabinY, kCabinOffset});
  cabin.AddComponent<BoxCollider>(BoxColliderDef{.size = kCabinSize});

  // Opponents aim their bumps at the player's goal; team-mates at the other.
  AddAIBallGear(root, car, kBodySize, kBodyY, kind == AICarKind::Opponent);

  GameObject& com = GameObject::Create("COM", &root.transform());
  com.transform().SetLocalPosition({0, 0.3f, 0.1f});
  car.COM = com;

  GameObject& colliders = GameObject::Create("Wheel Colliders", &root.transform());
  car.FrontLeftWheelCollider = AddWheel(root, colliders.transform(), "FrontLeft", true, true, car.FrontLeftWheelTransform);
  car.FrontRightWheelCollider =
      AddWheel(root, colliders.transform(), "FrontRight", true, false, car.FrontRightWheelTransform);
  car.RearLeftWheelCollider = AddWheel(root, colliders.transform(), "RearLeft", false, true, car.RearLeftWheelTransform);
  car.RearRightWheelCollider =
      AddWheel(root, colliders.transform(), "RearRight", false, false, car.RearRightWheelTransform);

  // The launcher a missile pickup fires: its gun over the bonnet, clear of the car's own body.
  GameObject& gun = GameObject::Create("Gun", &root.transform());
  gun.transform().SetLocalPosition({0, cabinY + kCabinSize.y * 0.5f + 0.5f, kBodySize.z * 0.5f + 1.6f});
  root.AddComponent<AIMissileShooter>().gun = gun;

  // The player close by: wins collisions more easily.
  GameObject& near = GameObject::Create("AITrigger", &root.transform());
  near.SetLayer(Layers::ProximityLayer);
  near.transform().SetLocalPosition({0, kBodyY, 0});
  near.AddComponent<BoxCollider>(BoxColliderDef{.size = kBodySize + Vector3{4, 2, 6}, .isTrigger = true});
  near.AddComponent<AITrigger>().aiCar = car;

  // Sees the level and other cars, but drives at the ball rather than round it.
  car.obstacleLayers = (1 << 0) | (1 << Layers::GroundLayer) | (1 << Layers::CarLayer) | (1 << Layers::PlayerCarLayer);
  car.engineTorqueCurve = TorqueCurves();
  car.gearSpeed = kGearSpeeds;
  car.totalGears = static_cast<int>(kGearSpeeds.size());
  const SynthesizedClips& clips = SynthesizedClips::Get();
  car.engineClip = &clips.engineLoop;
  car.skidClip = &clips.skidLoop;
  car.crashClips = {&clips.crash};
  car.wheelSmoke = &WheelSmokePrefab();

  EnemyScreenSpaceUIScript& bar =
      BuildHealthBar(root, kBodyY + kBodySize.y * 0.5f + kCabinSize.y + 1.4f,
                     kind == AICarKind::Opponent ? Color{0.95f, 0.25f, 0.15f, 1} : Color{0.2f, 0.9f, 0.5f, 1});
  // Colour alone does not tell the sides apart for every player: a rival wears
  // a pointer aimed down at it, a team-mate a check mark.
  if (kind == AICarKind::Opponent)
    AddSideMarker(bar, "ArrowDown", {1.0f, 0.45f, 0.85f, 1});
  else
    AddSideMarker(bar, "Check", side.marker);

  GameObject& explosion = Instantiate(explosionPrefab, {0, kBodyY, 0}, Quaternion::identity(), &root.transform());
  ExplosionController* controller = explosion.GetComponent<ExplosionController>();
  controller->partsToDeactive.push_back(root);
  car.explosionController = controller;
}

const Prefab& Register(AICarKind kind) {
  const Side& side = kind == AICarKind::Opponent ? kOpponent : kTeamMate;
  const Prefab& explosion = Prefab::Register(std::string(side.name) + "Explosion", [&side](GameObject& root) {
    BuildCarExplosion(root, kBodySize, LooksOf(side.paint));
  });
  return Prefab::Register(side.name, [kind, &explosion](GameObject& root) { BuildAICar(root, kind, explosion); });
}
}  // namespace

const Prefab& AICarPrefab(AICarKind kind) {
  // Both kinds, so that level markers can name either once one is asked for.
  const Prefab& opponent = Register(AICarKind::Opponent);
  const Prefab& teamMate = Register(AICarKind::TeamMate);
  return kind == AICarKind::Opponent ? opponent : teamMate;
}
