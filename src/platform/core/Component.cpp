#include "platform/core/Component.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!awoken_ || !gameObject_->activeInHierarchy() || tornDown_) return;
  if (enabled)
    Runtime::Get().SendEnable(*this);
  else
    Runtime::Get().SendDisable(*this);
}

const OperationTable& Component::operations() const {
  static const OperationTable none;
  return none;
}

static OperationTable::Method FindOperation(const Component& c, std::string_view operation, const char* caller) {
  OperationTable::Method method = c.operations().Find(operation);
  if (!method)
    Debug::LogError(std::string(caller) + ": '" + c.gameObject().name + "' has no operation named '" +
                    std::string(operation) + "'");
  return method;
}

void Component::Invoke(std::string_view operation, float delay) {
  if (auto method = FindOperation(*this, operation, "Invoke")) Runtime::Get().AddTimedCall(*this, method, delay, 0.0f);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float repeatRate) {
  if (auto method = FindOperation(*this, operation, "InvokeRepeating"))
    Runtime::Get().AddTimedCall(*this, method, delay, repeatRate > 0.0f ? repeatRate : 0.0f);
}

bool Component::CallOperation(std::string_view operation) {
  auto method = FindOperation(*this, operation, "CallOperation");
  if (method) (this->*method)();
  return method != nullptr;
}

SequenceId Component::StartSequence(Sequence sequence) { return Runtime::Get().AddSequence(*this, std::move(sequence)); }

void Component::StopSequence(SequenceId id) { Runtime::Get().StopSequence(id); }

void Component::StopAllSequences() { Runtime::Get().StopSequences(*this); }
