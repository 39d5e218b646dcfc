#include "combat/EnemyScript.h"

#include <string>

#include "combat/EnemyScreenSpaceUIScript.h"
#include "combat/ObjectPool.h"
#include "combat/PlayerDamage.h"
#include "match/HudMenuManager.h"
#include "match/LevelsManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "state/MConstants.h"

namespace {
constexpr float kPanelTime = 2.0f;   // a hit shows the health bar this long
constexpr float kRemoveDelay = 3.0f;  // a dead enemy lies this long
constexpr float kFastRam = 2.0f;      // m/s: above it a ram deals 5 more
constexpr float kFastRamBonus = 5.0f;
constexpr float kSlowestRam = 1.0f;  // m/s: at or below it a touch does nothing

bool IsPlayer(const GameObject& o) { return o.CompareTag(Tags::Player) || o.CompareTag(Tags::PlayerCollider); }

// Where the attack aims: the car's body collider when it has one, since a
// ray at the car's origin, down between its wheels, passes under the body.
Vector3 AimPoint(const GameObject& player) {
  for (const Transform* child : player.transform().children())
    if (child->gameObject().CompareTag(Tags::PlayerCollider)) return child->position();
  return player.transform().position();
}
}  // namespace

const OperationTable& EnemyScript::operations() const {
  static const OperationTable table = OperationTable::Of<EnemyScript>({
      {"Attack", &EnemyScript::Attack},
      {"showHitParticles", &EnemyScript::showHitParticles},
      {"deactiveHealthPanel", &EnemyScript::deactiveHealthPanel},
      {"destroyVehicle", &EnemyScript::destroyVehicle},
  });
  return table;
}

Rigidbody* EnemyScript::Body() const { return gameObject().GetComponent<Rigidbody>(); }

void EnemyScript::Start() {
  // Tougher and harder-hitting with every level, up to the whole base
  // damage and a third of the player's ramming damage on the last level.
  const float progress =
      static_cast<float>(MConstants::CurrentLevelNumber) / static_cast<float>(MConstants::MaxLevelNumbers);
  HitMultiplier = damage * progress;
  const PlayerDamage* player = PlayerDamage::instance.get();
  if (player) {
    DamageMultiplier = player->damage * progress / 3.0f;
  } else {
    Debug::LogError("EnemyScript: the scene has no PlayerDamage; ramming " + gameObject().name + " does no harm");
  }
  if (!BodyMaterials.empty()) {
    const int pick = Random::Range(0, static_cast<int>(BodyMaterials.size()));
    if (MeshRenderer* body = bodMeshRenderer.get()) body->material = BodyMaterials[static_cast<size_t>(pick)];
  }
}

void EnemyScript::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other.gameObject())) return;
  const Rigidbody* car = other.attachedRigidbody();
  const PlayerDamage* player = PlayerDamage::instance.get();
  if (!car || !player) return;
  const float speed = car->velocity().magnitude();
  if (speed <= kSlowestRam) return;
  const float bonus = speed > kFastRam ? kFastRamBonus : 0.0f;
  doDamage(player->damage - DamageMultiplier + bonus);
}

void EnemyScript::ShowHealthPanel(bool show) {
  if (EnemyScreenSpaceUIScript* ui = enemyUIScript.get())
    if (GameObject* panel = ui->healthPanel.get()) panel->SetActive(show);
}

void EnemyScript::doDamage(float Damage) {
  if (GameObject* b = blood.get()) {
    // Shown where the hit landed, and left there.
    b->transform().SetParent(&transform());
    b->transform().SetLocalPosition(Vector3::zero());
    b->SetActive(false);  // restarts its burst when it is still showing
    b->SetActive(true);
    b->transform().SetParent(nullptr);
  }
  HP -= Damage;
  Rigidbody* body = Body();
  LevelsManager* levels = LevelsManager::instance.get();
  if (HP <= 0.0f && !isDead) {
    isDead = true;
    // A pending strike must not land from beyond the grave.
    CancelInvoke("showHitParticles");
    if (body) body->constraints = None;  // it tumbles
    Invoke("destroyVehicle", kRemoveDelay);
    if (HudMenuManager* hud = HudMenuManager::instance.get()) hud->EnemyKilled();
    ShowHealthPanel(false);
  } else {
    if (Animator* a = animator.get()) a->ResetTrigger("Attack");  // an interrupted attack does not strike
    if (body) body->constraints = FreezeRotation;  // pushed back, but it stays upright
    ShowHealthPanel(true);
  }
  Invoke("deactiveHealthPanel", kPanelTime);
  if (levels) levels->PlayZombieHitSound();
}

void EnemyScript::Attack() {
  if (!isDead) Invoke("showHitParticles", delayToAttackParticles);
}

void EnemyScript::showHitParticles() {
  GameObject* rayPoint = RayPoint.get();
  LevelsManager* levels = LevelsManager::instance.get();
  if (isDead || !rayPoint || !levels || !levels->player) return;
  rayPoint->transform().LookAt(AimPoint(*levels->player));
  // Trigger volumes are skipped: the car's own pickup volume wraps its body.
  RaycastHit hit;
  if (!Physics::Raycast(rayPoint->transform().position(), rayPoint->transform().forward(), hit,
                        Physics::kMaxQueryDistance, LayerMask::kAll, QueryTriggers::Ignore))
    return;
  if (!hit.collider || !IsPlayer(hit.collider->gameObject())) return;
  ObjectPool* pool = ObjectPool::instance.get();
  GameObject* effect = pool ? pool->GetObjectForType("HitEffect", true) : nullptr;
  if (!effect) return;
  effect->transform().SetPosition(hit.point);
  if (HudMenuManager* hud = HudMenuManager::instance.get()) hud->doDamage(damage + HitMultiplier);
  levels->PlayPlayerHitSound();
}

void EnemyScript::deactiveHealthPanel() {
  if (Rigidbody* body = Body()) body->constraints = FreezeAll;
  if (GameObject* b = blood.get()) b->SetActive(false);
}

void EnemyScript::destroyVehicle() { gameObject().SetActive(false); }
