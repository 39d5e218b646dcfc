/*
 * Lays out the level's packs once, at Start, by taking each from the pool and moving it to its
 * spot; no extra packs are created.
 */
#include "combat/LevelPickups.h"

#include "combat/ObjectPool.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void LevelPickups::Start() {
  ObjectPool* pool = ObjectPool::instance.get();
  if (!pool) {
    Debug::LogError("LevelPickups: the scene has no ObjectPool; the level's pickups are not laid out");
    return;
  }
  for (const Spot& spot : spots)
    if (GameObject* pack = pool->GetObjectForType(spot.kind, true)) pack->transform().SetPosition(spot.position);
}
