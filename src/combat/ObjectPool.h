// The scene's pool of short-lived objects (missiles, explosions, hit effects,
// pickups): copies of each template are made when the scene starts and are
// handed out and taken back instead of being created and destroyed. Each
// kind is keyed by its template's name; idle objects wait, inactive, under
// one container and come back out first-in, first-out.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class Prefab;

class ObjectPool final : public Component {
 public:
  static inline Handle<ObjectPool> instance;

  /// One template per pooled kind; the kind's key is the template's name.
  std::vector<const Prefab*> objectPrefabs;
  /// Idle objects per template, same index as objectPrefabs; oldest first.
  std::vector<std::vector<Handle<GameObject>>> pooledObjects;
  /// Copies made at start per template, by index.
  std::vector<int> amountToBuffer;
  /// Copies for templates past the end of amountToBuffer.
  int defaultBufferAmount = 3;
  /// Parent of every idle object, named "ObjectPool".
  Handle<GameObject> containerObject;

  /// The idle object of that kind that has waited longest, active and at the
  /// scene root; with no idle one, nothing when `onlyPooled`, otherwise a
  /// fresh copy the pool will not take back.
  GameObject* GetObjectForType(std::string_view objectType, bool onlyPooled);
  /// Takes an object back, if its name is a template's; an object already
  /// idle stays where it is in the list.
  void PoolObject(GameObject& obj);

  void Awake() override;
  void Start() override;

 private:
  int IndexOf(std::string_view name) const;
};
