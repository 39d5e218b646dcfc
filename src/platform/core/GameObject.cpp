/*
 * Creates scene objects, attaches their components and finds them again, with the one Runtime
 * keeping the list of objects. A change is stored on the object first and reported to the runtime
 * afterwards. Searches walk the runtime's list in order and pass over objects that are inactive or
 * have a destroy pending.
 */
#include "platform/core/GameObject.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
  auto* object = new GameObject(std::move(name));  // owned by the runtime from here on
  Runtime::Get().Register(*object);
  if (parent) object->transform_.SetParent(parent, false);
  return *object;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("SetLayer: layer " + std::to_string(layer) + " of '" + name + "' is outside 0..31");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  // Setting the value it already has ends here, so the runtime hears only of real changes to the
  // object's own flag.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Runtime::Get().ActivationChanged(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const void* classTag, unsigned hooks, int order) {
  Component& c = *component;
  c.gameObject_ = this;
  c.classTag_ = classTag;
  c.hooks_ = hooks;
  c.executionOrder_ = order;
  // Ownership moves into the vector here. The reference c stays good, because only the pointer
  // moves and not the component.
  components_.push_back(std::move(component));
  Runtime::Get().ComponentAdded(c);
}

void GameObject::OnParentChanged() { Runtime::Get().ActivationChanged(*this); }

const std::vector<GameObject*>& GameObject::AllObjects() { return Runtime::Get().objects(); }

GameObject* GameObject::Find(std::string_view objectName) {
  for (GameObject* o : AllObjects())
    if (o->activeInHierarchy_ && !o->destroyRequested_ && o->name == objectName) return o;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view objectTag) {
  for (GameObject* o : AllObjects())
    if (o->activeInHierarchy_ && !o->destroyRequested_ && o->tag == objectTag) return o;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view objectTag) {
  std::vector<GameObject*> out;
  for (GameObject* o : AllObjects())
    if (o->activeInHierarchy_ && !o->destroyRequested_ && o->tag == objectTag) out.push_back(o);
  return out;
}

void DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().surviveLoads_ = true; }

void Destroy(GameObject& object, float delay) {
  Runtime& runtime = Runtime::Get();
  // At game time 10 a delay of 2.5 falls due at 12.5, while zero or less is requested at once. The
  // entry holds a Handle, which reads as empty if the target goes first.
  if (delay > 0.0f)
    runtime.delayedDestroys_.push_back({Time::timeAsDouble() + delay, Handle<Object>(&object), true});
  else
    runtime.RequestDestroy(object);
}

void Destroy(Component& component, float delay) {
  Runtime& runtime = Runtime::Get();
  if (delay > 0.0f)
    runtime.delayedDestroys_.push_back({Time::timeAsDouble() + delay, Handle<Object>(&component), false});
  else
    runtime.RequestDestroy(component);
}
