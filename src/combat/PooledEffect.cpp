#include "combat/PooledEffect.h"

#include "combat/ObjectPool.h"
#include "platform/core/GameObject.h"

const OperationTable& PooledEffect::operations() const {
  static const OperationTable table = OperationTable::Of<PooledEffect>({{"ReturnToPool", &PooledEffect::ReturnToPool}});
  return table;
}

void PooledEffect::OnEnable() {
  // Only one return pending: an effect taken out again starts its time afresh.
  CancelInvoke("ReturnToPool");
  Invoke("ReturnToPool", lifetime);
}

void PooledEffect::ReturnToPool() {
  if (!gameObject().activeSelf()) return;  // already back
  if (ObjectPool* pool = ObjectPool::instance.get()) {
    pool->PoolObject(gameObject());
  } else {
    gameObject().SetActive(false);
  }
}
