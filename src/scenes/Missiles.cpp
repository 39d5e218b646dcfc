/*
 * Builds the missiles, the blast and the pickup crates from simple shapes, physics components and
 * particle emitters, and registers each recipe as a prefab under a fixed name. Both missiles start
 * from BuildMissileBody and differ in paint and in what is added around it; both packs start from
 * BuildPack and differ in colours, sign and kit. A builder only fills the root object it is given,
 * and the builders share no changing state. Registration has to run before a template is looked up
 * by name.
 */
#include "scenes/Missiles.h"

#include "combat/HealthKit.h"
#include "combat/Homing.h"
#include "combat/MissileExploder.h"
#include "combat/MissileKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEmitter.h"
#include "presentation/SelfDeactivator.h"
#include "scenes/SceneLooks.h"
#include "state/MConstants.h"

namespace {
// The collider, tube and nose all take their size from this and the radius, so the visible missile
// and its hit shape change together.
constexpr float kMissileLength = 1.4f;
constexpr float kMissileRadius = 0.18f;
// What an AI missile takes off the player's car.
constexpr float kAIMissileDamage = 12.0f;
constexpr float kPackSize = 1.4f;
// The pickup's trigger reaches a little past its box, so a car brushing it collects it.
constexpr float kPackReach = 2.6f;

std::shared_ptr<Material> Glowing(Color c) {
  std::shared_ptr<Material> m = Colored(c);
  // Without lighting the sign keeps its full colour in shade as well.
  m->lit = false;
  return m;
}

/// A missile body along +Z: a tube, a nose, four fins and a flame trail.
void BuildMissileBody(GameObject& root, Color paint, Color flame) {
  root.SetLayer(Layers::MissileLayer);
  // No gravity, so a shot does not drop, and frozen rotation, so that a knock cannot set it
  // tumbling.
  root.AddComponent<Rigidbody>(RigidbodyDef{.mass = 2.0f, .useGravity = false, .constraints = FreezeRotation});
  // Direction 2 is the Z axis, the one the nose and tail are laid out along.
  root.AddComponent<CapsuleCollider>(
      CapsuleColliderDef{.radius = kMissileRadius, .height = kMissileLength, .direction = 2});
  Transform& t = root.transform();
  const float d = 2 * kMissileRadius;
  GameObject& tube = Shape("Tube", PrimitiveType::Cylinder, Colored(paint), {}, {d, kMissileLength * 0.4f, d}, t);
  // The cylinder stands along Y; a quarter turn about X lays it along the line of flight.
  tube.transform().SetLocalEulerAngles({90, 0, 0});
  Shape("Nose", PrimitiveType::Sphere, Colored({0.2f, 0.2f, 0.22f, 1}), {0, 0, kMissileLength * 0.4f}, {d, d, d * 1.6f}, t);
  const auto fin = Colored({0.25f, 0.25f, 0.28f, 1});
  // Two crossed plates make the four fins: each is 0.7 across and the tube 0.36, so 0.17 sticks
  // out on either side.
  Shape("FinH", PrimitiveType::Cube, fin, {0, 0, -kMissileLength * 0.38f}, {0.7f, 0.04f, 0.3f}, t);
  Shape("FinV", PrimitiveType::Cube, fin, {0, 0, -kMissileLength * 0.38f}, {0.04f, 0.7f, 0.3f}, t);
  GameObject& trail = GameObject::Create("Trail", &t);
  // At the tail, half the length behind the centre, and blowing backwards.
  trail.transform().SetLocalPosition({0, 0, -kMissileLength * 0.5f});
  ParticleEmitter& fire = trail.AddComponent<ParticleEmitter>();
  fire.direction = Vector3::back();
  fire.spreadAngle = 10.0f;
  fire.rateOverTime = 60.0f;
  fire.startLifetime = 0.35f;
  fire.startSpeed = 2.0f;
  fire.startSize = 0.35f;
  fire.endSize = 0.9f;
  fire.startColor = flame;
  fire.endColor = {0.5f, 0.5f, 0.5f, 0};
  fire.additive = true;
}

void BuildMissile(GameObject& root) {
  root.tag = Tags::Missile;  // the AI car takes its damage from what carries this tag
  BuildMissileBody(root, {0.95f, 0.95f, 0.92f, 1}, {1.0f, 0.7f, 0.2f, 1});
  root.AddComponent<Homing>();
  root.AddComponent<MissileExploder>();
}

// Has neither the Missile tag nor Homing, so it flies without steering; the damage is set on its
// exploder instead.
void BuildAIMissile(GameObject& root) {
  BuildMissileBody(root, {0.75f, 0.12f, 0.1f, 1}, {1.0f, 0.3f, 0.2f, 1});
  root.AddComponent<MissileExploder>().damageToPlayer = kAIMissileDamage;
}

void BuildExplosion(GameObject& root) {
  AddBurst(root, {.count = 40, .lifetime = 0.9f, .speed = 7.0f, .startSize = 1.0f, .endSize = 3.0f, .spread = 180.0f,
                  .startColor = {1.0f, 0.6f, 0.15f, 0.9f}, .endColor = {0.25f, 0.1f, 0.05f, 0}, .additive = true});
  AddBurst(GameObject::Create("Smoke", &root.transform()),
           {.count = 12, .lifetime = 1.6f, .speed = 2.0f, .startSize = 1.5f, .endSize = 4.0f, .spread = 60.0f,
            .startColor = {0.3f, 0.3f, 0.3f, 0.6f}, .endColor = {0.5f, 0.5f, 0.5f, 0}});
  // Back to the pool once it has played, so that the pool's few copies serve a whole match.
  SelfDeactivator& expiry = root.AddComponent<SelfDeactivator>();
  // Must outlast the longest particles: the smoke lives 1.6 seconds, so a shorter time than that
  // would cut it off.
  expiry.timeToDecative = 2.0f;
  expiry.isDeactiveByPooling = true;
}

/// A pickup crate floating over the road with a glowing sign on each side.
void BuildPack(GameObject& root, Color crate, Color sign, bool cross) {
  // The trigger reaches 1.3 from its centre and the crate's sides 0.7. Its centre is 0.3 below the
  // crate's, so it extends further down towards the road.
  root.AddComponent<BoxCollider>(BoxColliderDef{.center = {0, 0.2f, 0}, .size = Vector3::one() * kPackReach, .isTrigger = true});
  Transform& t = root.transform();
  Solid("Crate", Vector3::one() * kPackSize, Colored(crate), {0, 0.5f, 0}, {0, 45, 0}, t, false);
  const auto mark = Glowing(sign);
  for (float side : {-1.0f, 1.0f}) {
    GameObject& face = GameObject::Create("Sign", &t);
    face.transform().SetLocalPosition({0, 0.5f, 0});
    // The angles are 135 and 45 degrees, in line with the crate's own 45 degree turn, so the bars
    // at +out and -out of the two objects cover its four sides.
    face.transform().SetLocalEulerAngles({0, 45 + (side > 0 ? 0.0f : 90.0f), 0});
    // 0.7 + 0.02 = 0.72: just off the crate's side, so that the two surfaces do not flicker
    // through each other.
    const float out = kPackSize * 0.5f + 0.02f;
    Shape("Bar", PrimitiveType::Cube, mark, {0, 0, out}, cross ? Vector3{0.9f, 0.28f, 0.02f} : Vector3{0.25f, 0.9f, 0.02f},
          face.transform());
    Shape("Bar", PrimitiveType::Cube, mark, {0, 0, -out}, cross ? Vector3{0.28f, 0.9f, 0.02f} : Vector3{0.25f, 0.9f, 0.02f},
          face.transform());
  }
}

void BuildHealthPack(GameObject& root) {
  BuildPack(root, {0.95f, 0.95f, 0.95f, 1}, {0.95f, 0.15f, 0.15f, 1}, true);
  // The kit is told to return the root, so the whole pack goes back to the pool.
  root.AddComponent<HealthKit>().objectToPoolBack = root;
}

void BuildMissilePack(GameObject& root) {
  BuildPack(root, {0.25f, 0.28f, 0.32f, 1}, {1.0f, 0.65f, 0.1f, 1}, false);
  root.AddComponent<MissileKit>().objectToPoolBack = root;
}
}  // namespace

const Prefab& MissilePrefab() {
  return Prefab::Register("Missile", BuildMissile);
}

const Prefab& AIMissilePrefab() {
  return Prefab::Register("AIMissile", BuildAIMissile);
}

const Prefab& ExplosionPrefab() {
  return Prefab::Register("Explosion", BuildExplosion);
}

const Prefab& HealthPackPrefab() {
  return Prefab::Register("HealthPack", BuildHealthPack);
}

const Prefab& MissilePackPrefab() {
  return Prefab::Register("MissilePack", BuildMissilePack);
}

void RegisterMissilesAndPickups() {
  // The returned prefabs are not needed here; the calls are made for the registration alone.
  MissilePrefab();
  AIMissilePrefab();
  ExplosionPrefab();
  HealthPackPrefab();
  MissilePackPrefab();
}
