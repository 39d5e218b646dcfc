// Base of every behaviour. A component lives on one GameObject, which owns it.
// The runtime calls its hooks in the order written in Runtime.h; only classes
// that override FixedUpdate, Update or LateUpdate are scheduled for them.
#pragma once

#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/OperationTable.h"
#include "platform/core/Sequence.h"

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  /// Orders Awake, Start and the per-step hooks between classes: lower first.
  /// A class that needs another place redeclares it.
  static constexpr int executionOrder = 0;

  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  /// Enabling sends OnEnable and disabling OnDisable, when the object is active.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  /// True once Destroy has been asked for this component or its object.
  bool destroyRequested() const { return destroyRequested_; }

  // Lifecycle hooks, in the order they can first arrive.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics events, dispatched after each physics step.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  /// The class's named operations; classes with operations override this.
  virtual const OperationTable& operations() const;

  /// Calls a named operation after `delay` seconds of scaled game time. The
  /// call is not cancelled by later calls, runs even while the object is
  /// inactive, and is dropped if this component is destroyed first. Timed
  /// calls carry no argument.
  void Invoke(std::string_view operation, float delay);
  /// As Invoke, then again every `repeatRate` seconds.
  void InvokeRepeating(std::string_view operation, float delay, float repeatRate);
  /// Drops this component's pending timed calls: all of them, or those of one operation.
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  /// Whether this component has a timed call pending: any, or of one operation.
  bool IsInvoking() const;
  bool IsInvoking(std::string_view operation) const;
  /// Calls a named operation now with `argument`; logs and returns false if
  /// there is no such operation or the argument does not fit it.
  bool CallOperation(std::string_view operation, const OperationArgument& argument = {});

  /// Runs a sequence on this component, at once up to its first wait. It stops
  /// when the object is deactivated or destroyed.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();

 private:
  friend class GameObject;
  friend class Runtime;

  GameObject* gameObject_ = nullptr;
  const void* classTag_ = nullptr;  // of the class it was added as (ComponentClassTag)
  int executionOrder_ = 0;
  unsigned hooks_ = 0;
  unsigned long long creationIndex_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableSent_ = false;
  bool awakeQueued_ = false;
  bool startQueued_ = false;
  bool tornDown_ = false;
  bool started_ = false;
  bool destroyRequested_ = false;
};
