/*
 * Schedules DeactiveSelf on each enable and cancels it on each disable.
 */
#include "presentation/SelfDeactivator.h"

#include "combat/ObjectPool.h"
#include "platform/core/GameObject.h"

const OperationTable& SelfDeactivator::operations() const {
  static const OperationTable table =
      OperationTable::Of<SelfDeactivator>({{"DeactiveSelf", &SelfDeactivator::DeactiveSelf}});
  return table;
}

void SelfDeactivator::OnEnable() { Invoke("DeactiveSelf", timeToDecative); }

void SelfDeactivator::OnDisable() { CancelInvoke("DeactiveSelf"); }

void SelfDeactivator::DeactiveSelf() {
  // With no pool in the scene the object is simply deactivated, so it goes away even when pooling
  // was asked for.
  if (isDeactiveByPooling && ObjectPool::instance) ObjectPool::instance->PoolObject(gameObject());
  else gameObject().SetActive(false);
}
