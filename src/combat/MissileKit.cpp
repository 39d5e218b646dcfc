/*
 * Decides who drove into a missile pack and rewards them: the player's HUD count goes up, while an
 * AI car's shooter fires at once. Both cases share the pooling, the sound and the collected_ flag.
 */
#include "combat/MissileKit.h"

#include "combat/AIMissileShooter.h"
#include "combat/ObjectPool.h"
#include "match/HudMenuManager.h"
#include "match/LevelsManager.h"
#include "platform/physics/Collider.h"
#include "state/MConstants.h"

void MissileKit::OnTriggerEnter(Collider& other) {
  if (collected_) return;
  const GameObject& o = other.gameObject();
  const bool player = o.CompareTag(Tags::Player) || o.CompareTag(Tags::PlayerCollider);
  // The shooter on the collider's own object, else on one of its ancestors.
  AIMissileShooter* shooter = player ? nullptr : o.GetComponentInParent<AIMissileShooter>();
  // Tested before collected_ is set, so anything else passing through leaves the pack available.
  if (!player && !shooter) return;
  collected_ = true;
  if (player)
    if (HudMenuManager* hud = HudMenuManager::instance.get()) {
      hud->MissileCount += kMissilesPerPack;
      hud->RefreshMissileStats();
    }
  if (GameObject* pack = objectToPoolBack.get())
    if (ObjectPool* pool = ObjectPool::instance.get()) pool->PoolObject(*pack);
  if (LevelsManager* levels = LevelsManager::instance.get()) levels->PlayHealthSound();
  if (shooter) shooter->Fire();
}
