/*
 * Gives the player's car health for touching a pack, then pools the pack and plays the sound.
 */
#include "combat/HealthKit.h"

#include "combat/ObjectPool.h"
#include "match/HudMenuManager.h"
#include "match/LevelsManager.h"
#include "platform/physics/Collider.h"
#include "state/MConstants.h"

void HealthKit::OnTriggerEnter(Collider& other) {
  const GameObject& o = other.gameObject();
  if (collected_ || !(o.CompareTag(Tags::Player) || o.CompareTag(Tags::PlayerCollider))) return;
  // Set before the pack is put away, so another collider entering in the same step stops at the
  // test above. OnEnable clears it for the next use.
  collected_ = true;
  if (HudMenuManager* hud = HudMenuManager::instance.get()) {
    hud->currentHealth += healthToIncrease;
    hud->refreshHealth();
  }
  if (GameObject* pack = objectToPoolBack.get())
    if (ObjectPool* pool = ObjectPool::instance.get()) pool->PoolObject(*pack);
  if (LevelsManager* levels = LevelsManager::instance.get()) levels->PlayHealthSound();
}
