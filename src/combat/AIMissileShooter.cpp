/*
 * Each Fire call, bound by name in the operation table, launches one pooled missile; without a
 * gun, a pool or a pooled object it ends quietly.
 */
#include "combat/AIMissileShooter.h"

#include "combat/MissileExploder.h"
#include "combat/ObjectPool.h"
#include "platform/physics/Rigidbody.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"

const OperationTable& AIMissileShooter::operations() const {
  static const OperationTable table = OperationTable::Of<AIMissileShooter>({{"Fire", &AIMissileShooter::Fire}});
  return table;
}

void AIMissileShooter::Fire() {
  GameObject* launchPoint = gun.get();
  if (!launchPoint) return;
  Transform& g = launchPoint->transform();
  // With no tagged target the gun keeps its present rotation, and the missile still leaves along
  // it.
  if (const GameObject* chased = GameObject::FindWithTag(Tags::PlayerTarget)) g.LookAt(chased->transform().position());
  ObjectPool* pool = ObjectPool::instance.get();
  GameObject* missile = pool ? pool->GetObjectForType("AIMissile", true) : nullptr;
  if (!missile) return;
  missile->transform().SetPositionAndRotation(g.position(), g.rotation());
  if (MissileExploder* impact = missile->GetComponent<MissileExploder>()) {
    const TavikSmartAICar* car = gameObject().GetComponentInParent<TavikSmartAICar>();
    // Written either way, so a reused missile cannot keep an earlier shooter's side; no car among
    // the parents means false.
    impact->firedByPlayerSide = car && car->isPlayerAI;
  }
  if (Rigidbody* body = missile->GetComponent<Rigidbody>()) body->SetVelocity(missile->transform().forward() * bulletVelocity);
}
