/*
 * Keeps prefabs in a process-wide map by name and makes copies by running a prefab's factory on a
 * new root. Copying a live object takes only the prefab recorded on it, so what was changed on the
 * original since is not carried over.
 */
#include "platform/core/Prefab.h"

#include <map>
#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace {
std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<Prefab>, std::less<>> prefabs;
  return prefabs;
}
}  // namespace

const Prefab& Prefab::Register(std::string name, Build build) {
  auto& registry = Registry();
  auto it = registry.find(name);
  if (it != registry.end()) {
    // Replaced in place, so earlier references and existing copies' prefab pointers stay valid and
    // use the new factory from now on.
    it->second->build_ = std::move(build);
    it->second->registered_ = true;
    return *it->second;
  }
  // The name is copied here because the next line moves it into the key.
  auto prefab = std::unique_ptr<Prefab>(new Prefab(name, std::move(build)));
  return *registry.emplace(std::move(name), std::move(prefab)).first->second;
}

const Prefab* Prefab::Find(std::string_view name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  return it == registry.end() || !it->second->registered_ ? nullptr : it->second.get();
}

// The prefabs themselves stay: copies and callers may still hold them.
void Prefab::ForgetRegistrations() {
  for (auto& [name, prefab] : Registry()) prefab->registered_ = false;
}

GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  Runtime& runtime = Runtime::Get();
  runtime.BeginBatch();
  GameObject& root = GameObject::Create(prefab.name_ + "(Clone)");
  root.prefab_ = &prefab;
  prefab.build_(root);
  // The parent is set before the pose, so that the world pose holds under that parent.
  if (parent) root.transform().SetParent(parent, false);
  root.transform().SetPositionAndRotation(position, rotation);
  runtime.EndBatch();
  return root;
}

GameObject* Instantiate(const GameObject& original) {
  return Instantiate(original, original.transform().position(), original.transform().rotation());
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation) {
  if (!original.prefab()) {
    Debug::LogError("Instantiate: '" + original.name + "' was not made from a prefab and cannot be copied");
    return nullptr;
  }
  return &Instantiate(*original.prefab(), position, rotation);
}
