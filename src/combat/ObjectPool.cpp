/*
 * Keeps idle copies of each prefab and lends them out by name. Slot i of pooledObjects belongs to
 * slot i of objectPrefabs, and both lending and returning find that slot through IndexOf. Start
 * fills the lists by way of PoolObject; an object on loan is in no list until it is returned.
 */
#include "combat/ObjectPool.h"

#include <algorithm>
#include <string>

#include "platform/core/Prefab.h"

void ObjectPool::Awake() { instance = this; }

void ObjectPool::Start() {
  containerObject = GameObject::Create("ObjectPool");
  pooledObjects.assign(objectPrefabs.size(), {});
  for (size_t i = 0; i < objectPrefabs.size(); ++i) {
    if (!objectPrefabs[i]) continue;
    // With two amounts and three prefabs, the third prefab gets the default.
    const int count = i < amountToBuffer.size() ? amountToBuffer[i] : defaultBufferAmount;
    pooledObjects[i].reserve(static_cast<size_t>(std::max(count, 0)));
    for (int n = 0; n < count; ++n) {
      GameObject& copy = Instantiate(*objectPrefabs[i]);
      // PoolObject finds the slot by this name, so a copy renamed later would not be taken back.
      copy.name = objectPrefabs[i]->name();
      PoolObject(copy);
    }
  }
}

int ObjectPool::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < objectPrefabs.size(); ++i)
    if (objectPrefabs[i] && objectPrefabs[i]->name() == name) return static_cast<int>(i);
  return -1;
}

GameObject* ObjectPool::GetObjectForType(std::string_view objectType, bool onlyPooled) {
  const int index = IndexOf(objectType);
  if (index < 0) return nullptr;
  std::vector<Handle<GameObject>>& idle = pooledObjects[index];
  // An idle object destroyed by someone else reads empty; it is skipped.
  while (!idle.empty()) {
    // Taken from the front and returned at the back, so the copy idle longest goes out first.
    GameObject* object = idle.front().get();
    idle.erase(idle.begin());
    if (!object) continue;
    object->transform().SetParent(nullptr);
    object->SetActive(true);
    return object;
  }
  if (onlyPooled) return nullptr;
  return &Instantiate(*objectPrefabs[index]);
}

void ObjectPool::PoolObject(GameObject& obj) {
  const int index = IndexOf(obj.name);
  // An unknown object is left active and untouched, which Homing and MissileExploder rely on to
  // tell that they must destroy it.
  if (index < 0) return;
  std::vector<Handle<GameObject>>& idle = pooledObjects[index];
  // Returned twice, an object would later be handed out twice at once.
  if (std::find(idle.begin(), idle.end(), Handle<GameObject>(obj)) != idle.end()) return;
  obj.SetActive(false);
  obj.transform().SetParent(containerObject ? &containerObject->transform() : nullptr);
  idle.push_back(obj);
}
