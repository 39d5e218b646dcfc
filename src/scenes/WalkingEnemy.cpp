/*
 * Assembles the walking enemy and its hit effect from components and offers both as named prefabs.
 * The enemy starts as the walking figure, then gains a solid body, a wider trigger, a ray point
 * and a blood burst; `EnemyScript` is then wired to the figure's animator and to these parts. The
 * figure has to be built first, because the animator and the torso are looked up on it.
 */
#include "scenes/WalkingEnemy.h"

#include <memory>

#include "combat/EnemyAttackCycle.h"
#include "combat/EnemyScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/SelfDeactivator.h"
#include "scenes/HealthBar.h"
#include "scenes/SceneLooks.h"
#include "scenes/WalkingFigure.h"

namespace {
// Measured from the feet at the root's origin. Both capsules are centred at half of it, 0.95, so
// the solid one stands exactly on the ground.
constexpr float kHeight = 1.9f;

// The burst stays inactive until something switches the object on, and its particles fade to full
// transparency.
GameObject& BuildBlood(Transform& parent) {
  GameObject& blood = GameObject::Create("Blood", &parent);
  AddBurst(blood, {.count = 30, .lifetime = 0.7f, .speed = 3.5f, .startSize = 0.25f, .endSize = 0.1f, .spread = 80.0f,
                   .startColor = {0.6f, 0.05f, 0.05f, 1}, .endColor = {0.35f, 0.02f, 0.02f, 0}, .gravity = 1.0f});
  blood.transform().SetLocalPosition({0, 1.2f, 0});
  blood.SetActive(false);
  return blood;
}

// The list is copied for each enemy but the materials in it are shared, so recolouring one would
// recolour every enemy wearing it.
std::vector<std::shared_ptr<Material>> Shirts() {
  static const std::vector<std::shared_ptr<Material>> shirts = {
      Colored({0.36f, 0.3f, 0.46f, 1}), Colored({0.45f, 0.22f, 0.18f, 1}), Colored({0.22f, 0.36f, 0.3f, 1}),
      Colored({0.5f, 0.46f, 0.3f, 1})};
  return shirts;
}

void BuildWalkingEnemy(GameObject& root) {
  BuildWalkingFigure(root);
  // Stands still until hit; a hit lets it be pushed, a kill lets it fall.
  root.AddComponent<Rigidbody>(RigidbodyDef{.mass = 80.0f, .drag = 0.5f, .angularDrag = 1.0f, .constraints = FreezeAll});
  root.AddComponent<CapsuleCollider>(CapsuleColliderDef{.center = {0, kHeight / 2, 0}, .radius = 0.35f, .height = kHeight});
  GameObject& trigger = GameObject::Create("RamTrigger", &root.transform());
  // The trigger reaches 0.9 out against the body's 0.35, so a car enters it before touching the
  // solid capsule. The extra 0.4 of height extends it 0.2 past the body at both ends.
  trigger.AddComponent<CapsuleCollider>(
      CapsuleColliderDef{.center = {0, kHeight / 2, 0}, .radius = 0.9f, .height = kHeight + 0.4f, .isTrigger = true});
  // In front of the chest, clear of its own body.
  GameObject& rayPoint = GameObject::Create("RayPoint", &root.transform());
  rayPoint.transform().SetLocalPosition({0, 1.4f, 1.0f});

  EnemyScript& enemy = root.AddComponent<EnemyScript>();
  enemy.animator = root.GetComponent<Animator>();
  enemy.RayPoint = rayPoint;
  enemy.blood = BuildBlood(root.transform());
  enemy.BodyMaterials = Shirts();
  // The path must match the tree made by `BuildWalkingFigure`. If the torso is not found, the
  // enemy is still built, with no renderer assigned here for its clothes.
  if (Transform* torso = root.transform().Find("Hips/Body/Torso")) enemy.bodMeshRenderer = torso->gameObject().GetComponent<MeshRenderer>();
  root.AddComponent<EnemyAttackCycle>();
  BuildHealthBar(root, kHeight + 0.5f, {0.9f, 0.2f, 0.15f, 1});
}

void BuildHitEffect(GameObject& root) {
  AddBurst(root, {.count = 24, .lifetime = 0.5f, .speed = 4.0f, .startSize = 0.35f, .endSize = 0.05f, .spread = 180.0f,
                  .startColor = {0.7f, 1.0f, 0.3f, 1}, .endColor = {0.2f, 0.6f, 0.1f, 0}, .additive = true});
  // Back to the pool once it has played, so that the pool's few copies serve a whole match.
  SelfDeactivator& expiry = root.AddComponent<SelfDeactivator>();
  // Twice the particles' lifetime of 0.5, so the burst has faded out before the object is switched
  // off.
  expiry.timeToDecative = 1.0f;
  expiry.isDeactiveByPooling = true;
}
}  // namespace

const Prefab& HitEffectPrefab() {
  return Prefab::Register("HitEffect", BuildHitEffect);
}

const Prefab& WalkingEnemyPrefab() {
  return Prefab::Register("WalkingEnemy", BuildWalkingEnemy);
}
