/*
 * Assembles the parts of a car that only show at certain moments, or turn with its wheels, out of
 * emitters, primitives and colliders, and hands them to the components that work them. Most
 * builders attach a component to the car's root and put what it shows or plays on child objects,
 * so that each effect has its own place and state. The wheel builders depend on order: the wet
 * look is added to a model that already has its dry look and its place under the car.
 */
#include "scenes/CarParts.h"

#include "combat/ExplosionController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/Prefab.h"
#include "presentation/ImpactSparks.h"
#include "presentation/SmokeIntanition.h"
#include "scenes/CarBody.h"
#include "scenes/SceneLooks.h"
#include "state/MConstants.h"

namespace {
// Two columns by three rows, as the placing in BuildCarExplosion lays them out. A seventh piece
// would start a fourth row at 1.2 times the half length, beyond the end of the body.
constexpr int kDebrisPieces = 6;
}  // namespace

CarLooks LooksOf(Color paint) {
  // The debris is the paint at 60 percent brightness and fully opaque, whatever the paint's alpha:
  // a red of 1.0 becomes 0.6.
  return {Colored({0.08f, 0.08f, 0.08f, 1}), Colored({paint.r * 0.6f, paint.g * 0.6f, paint.b * 0.6f, 1})};
}

void BuildCarExplosion(GameObject& root, Vector3 bodySize, const CarLooks& looks) {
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

  const Vector3 half = bodySize * 0.5f;
  for (int i = 0; i < kDebrisPieces; ++i) {
    // Even pieces go left and odd ones right, while each pair moves one row forward. For a body
    // 1.8 wide and 4 long the centres lie at x ±0.45 and z -1.2, 0 and 1.2; pieces of 0.81 by 1.12
    // then leave narrow gaps, so their colliders do not start inside each other.
    const float x = (i % 2 ? 1.0f : -1.0f) * half.x * 0.5f;
    const float z = (static_cast<float>(i / 2) - 1.0f) * half.z * 0.6f;
    // The first two rows wear the darkened paint, the front row the tyre's black.
    GameObject& piece = Shape("Debris", PrimitiveType::Cube, i < 4 ? looks.debris : looks.tyre, {x, 0.2f, z},
                              {bodySize.x * 0.45f, 0.25f, bodySize.z * 0.28f}, root.transform());
    piece.AddComponent<BoxCollider>();
    piece.AddComponent<Rigidbody>(RigidbodyDef{.mass = 40.0f, .angularDrag = 0.5f});
    piece.SetActive(false);
    explosion.partsToExplode.push_back(piece);
  }
}

GameObject& BuildWheelModel(const std::string& name, Transform& car, Vector3 place, float radius, float width,
                            bool left) {
  GameObject& model = GameObject::Create(name, &car);
  model.transform().SetLocalPosition(place);
  // The look sits one level below the object that is placed and returned, so it can be swapped
  // without touching that object. BuildWaterWheel finds it by the name "Wheel".
  BuildWheelLook(GameObject::Create("Wheel", &model.transform()).transform(), radius, width, left);
  return model;
}

WaterWheelParts BuildWaterWheel(Transform& car, GameObject& model, float radius, float width, bool left) {
  GameObject& wet = GameObject::Create("WaterWheel", &model.transform());
  BuildWaterWheelLook(wet.transform(), radius, width, left);
  // Under the car and not under the model, so the sensor neither spins nor steers with the wheel.
  GameObject& sensor = GameObject::Create("WaterSensor" + model.name, &car);
  sensor.SetLayer(Layers::WheelSplashLayer);
  // The model's local position fits here only because both are children of the same car; it is
  // read once, so the model must be in place by now.
  sensor.transform().SetLocalPosition(model.transform().localPosition());
  // Reaching a little below the tread, so that a wheel on the surface is in a puddle's thin volume.
  sensor.AddComponent<SphereCollider>(SphereColliderDef{.radius = radius * 1.1f, .isTrigger = true});
  return {sensor, model.transform().Find("Wheel")->gameObject(), wet};
}

const Prefab& WheelSmokePrefab() {
  return Prefab::Register("WheelSmoke", [](GameObject& root) {
    ParticleEmitter& smoke = root.AddComponent<ParticleEmitter>();
    smoke.rateOverTime = 30.0f;
    smoke.startLifetime = 1.2f;
    smoke.startSpeed = 0.8f;
    smoke.startSize = 0.4f;
    smoke.endSize = 1.6f;
    smoke.spreadAngle = 40.0f;
    // Negative, so the smoke drifts upwards while it grows to four times its size and fades out.
    smoke.gravityModifier = -0.05f;
    smoke.startColor = {0.85f, 0.85f, 0.85f, 0.45f};
    smoke.endColor = {0.9f, 0.9f, 0.9f, 0};
  });
}

void BuildArrivalSmoke(GameObject& root, const std::vector<Handle<WheelCollider>>& wheels) {
  // On a child of its own: the car's root keeps its engine and skid sources to itself.
  AudioSource& screech = GameObject::Create("ArrivalScreech", &root.transform()).AddComponent<AudioSource>();
  screech.clip = &SynthesizedClips::Get().skidLoop;
  SmokeIntanition& burst = root.AddComponent<SmokeIntanition>();
  burst.allWheelColliders = wheels;
  burst.audioSkidMarks = screech;
  burst.wheelSmoke = &WheelSmokePrefab();
}

void BuildImpactSparks(GameObject& root) {
  GameObject& object = GameObject::Create("ImpactSparks", &root.transform());
  ParticleEmitter& sparks = object.AddComponent<ParticleEmitter>();
  sparks.emitting = false;  // bursts only, at each hard hit
  sparks.direction = Vector3::forward();  // away from what was hit
  sparks.spreadAngle = 70.0f;
  sparks.startSpeed = 7.0f;
  sparks.startLifetime = 0.45f;
  sparks.startSize = 0.16f;
  sparks.endSize = 0.04f;
  sparks.gravityModifier = 1.5f;
  sparks.maxParticles = 80;
  sparks.startColor = {1.0f, 0.85f, 0.35f, 1};
  sparks.endColor = {1.0f, 0.35f, 0.05f, 0};
  sparks.additive = true;
  // The component goes on the root, beside the rigid body, while the emitter keeps an object of
  // its own, whose place and direction are independent of the car's.
  root.AddComponent<ImpactSparks>().sparks = sparks;
}
