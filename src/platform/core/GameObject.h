// An object of the scene: a name, a tag, a layer, an active flag, a Transform
// and the components that give it behaviour. The runtime owns every
// GameObject; others refer to one through a Handle.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

class Prefab;

class GameObject final : public Object {
 public:
  /// Which per-step hooks a component class overrides; only those are scheduled.
  enum Hook : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

  std::string name;
  std::string tag = "Untagged";

  /// Creates an active object at the world origin, owned by the runtime.
  static GameObject& Create(std::string name, Transform* parent = nullptr);

  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  int layer() const { return layer_; }
  /// Layer 0..31; other values are refused with a log line.
  void SetLayer(int layer);
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  /// Active and all parents active: only such objects get callbacks.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  /// True once Destroy has been asked for this object or an ancestor.
  bool destroyRequested() const { return destroyRequested_; }

  /// The prefab this object was instantiated from, or nullptr.
  const Prefab* prefab() const { return prefab_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Searches this object and then its descendants, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// Searches this object and then its ancestors.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// First active object with this name, or nullptr.
  static GameObject* Find(std::string_view name);
  /// First active object with this tag, or nullptr.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  /// First component of type T on an active object (or any object), or nullptr.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 private:
  friend class Runtime;
  friend class Transform;
  friend GameObject& Instantiate(const Prefab&, Vector3, Quaternion, Transform*);
  friend void DontDestroyOnLoad(GameObject&);
  explicit GameObject(std::string objectName);
  void AttachComponent(std::unique_ptr<Component> component, const void* classTag, unsigned hooks, int order);
  /// The component as a T, or nullptr.
  template <class T>
  static T* As(Component* component);
  void OnParentChanged();
  static const std::vector<GameObject*>& AllObjects();

  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  const Prefab* prefab_ = nullptr;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool surviveLoads_ = false;
  bool destroyRequested_ = false;
  bool tornDown_ = false;
  size_t index_ = 0;  // place in the runtime's object list
};

/// Keeps an object (its root, with the whole tree) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);
/// Destroys an object with its subtree, or a component, at the end of the
/// current pass, or `delay` seconds of game time from now.
void Destroy(GameObject& object, float delay = 0.0f);
void Destroy(Component& component, float delay = 0.0f);

template <class T>
constexpr unsigned HooksOf() {
  static_assert(std::is_base_of_v<Component, T>);
  unsigned hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
    hooks |= GameObject::kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) hooks |= GameObject::kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
    hooks |= GameObject::kLateUpdate;
  return hooks;
}

/// One tag per component class: the address of a variable of its own.
template <class T>
const void* ComponentClassTag() {
  static char tag;
  return &tag;
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  AttachComponent(std::move(component), ComponentClassTag<T>(), HooksOf<T>(), T::executionOrder);
  return ref;
}

// Lookups run every game step in places: a component of a final class (which
// no class derives from) is told by the tag of the class it was added as,
// which costs a comparison where a cast walks the class tree.
template <class T>
T* GameObject::As(Component* component) {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
    return component->classTag_ == ComponentClassTag<T>() ? static_cast<T*>(component) : nullptr;
  else
    return dynamic_cast<T*>(component);
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = As<T>(c.get()); t && !c->destroyRequested()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = As<T>(c.get()); t && !c->destroyRequested()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  out = GetComponents<T>();
  for (Transform* child : transform_.children()) {
    auto more = child->gameObject().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (GameObject* o : AllObjects()) {
    if (o->destroyRequested_ || (!includeInactive && !o->activeInHierarchy_)) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* o : AllObjects()) {
    if (o->destroyRequested_ || (!includeInactive && !o->activeInHierarchy_)) continue;
    auto found = o->GetComponents<T>();
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}
