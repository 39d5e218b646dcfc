/*
 * Passes enable changes, timed calls and sequences on to the Runtime, which keeps the pending
 * ones. Named operations are first looked up in the table from operations(); an unknown name is
 * logged and goes no further. Code here that reads gameObject_ needs an attached component, as the
 * pointer is null until then.
 */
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
  // The flag is already stored, so a change made before Awake, on an inactive object or after
  // teardown is kept but sends no hook from here. awoken_ is tested first, which lets a
  // constructor call this while gameObject_ is still null.
  if (!awoken_ || !gameObject_->activeInHierarchy() || tornDown_) return;
  if (enabled)
    Runtime::Get().SendEnable(*this);
  else
    Runtime::Get().SendDisable(*this);
}

const OperationTable& Component::operations() const {
  // Static because FindOperation hands out pointers into the table; an override's table must
  // outlive the call as well.
  static const OperationTable none;
  return none;
}

static const OperationTable::Entry* FindOperation(const Component& c, std::string_view operation, const char* caller) {
  const OperationTable::Entry* entry = c.operations().Find(operation);
  if (!entry)
    Debug::LogError(std::string(caller) + ": '" + c.gameObject().name + "' has no operation named '" +
                    std::string(operation) + "'");
  return entry;
}

static void LogMisfit(const Component& c, const OperationTable::Entry& entry, const OperationArgument& argument,
                      const char* caller) {
  // When the kinds match and the call was still refused, only the object's class can be wrong, so
  // naming the kind would not help.
  const std::string given = argument.kind() == entry.parameter ? "an object of another class"
                                                               : std::string(OperationArgument::KindName(argument.kind()));
  Debug::LogError(std::string(caller) + ": operation '" + std::string(entry.name) + "' of '" + c.gameObject().name +
                  "' takes " + std::string(OperationArgument::KindName(entry.parameter)) + ", not " + given);
}

// Timed calls carry no argument, so only operations without a parameter can be timed.
static const OperationTable::Entry* FindTimedOperation(const Component& c, std::string_view operation,
                                                       const char* caller) {
  const OperationTable::Entry* entry = FindOperation(c, operation, caller);
  if (entry && entry->parameter != OperationArgument::Kind::None) {
    LogMisfit(c, *entry, {}, caller);
    return nullptr;
  }
  return entry;
}

void Component::Invoke(std::string_view operation, float delay) {
  if (auto entry = FindTimedOperation(*this, operation, "Invoke")) Runtime::Get().AddTimedCall(*this, *entry, delay, 0.0f);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float repeatRate) {
  // A rate of zero or below becomes 0, the value Invoke passes, so the request is then the same as
  // a plain Invoke.
  if (auto entry = FindTimedOperation(*this, operation, "InvokeRepeating"))
    Runtime::Get().AddTimedCall(*this, *entry, delay, repeatRate > 0.0f ? repeatRate : 0.0f);
}

// A null name stands for every operation of this component. The overloads with a name pass the
// address of their own parameter, which is valid only during the call.
void Component::CancelInvoke() { Runtime::Get().CancelTimedCalls(*this, nullptr); }

void Component::CancelInvoke(std::string_view operation) { Runtime::Get().CancelTimedCalls(*this, &operation); }

bool Component::IsInvoking() const { return Runtime::Get().HasTimedCall(*this, nullptr); }

bool Component::IsInvoking(std::string_view operation) const { return Runtime::Get().HasTimedCall(*this, &operation); }

bool Component::CallOperation(std::string_view operation, const OperationArgument& argument) {
  const OperationTable::Entry* entry = FindOperation(*this, operation, "CallOperation");
  if (!entry) return false;
  // The entry itself checks the argument and reports a misfit by returning false; true means the
  // operation was called.
  if (!entry->call(*this, argument)) {
    LogMisfit(*this, *entry, argument, "CallOperation");
    return false;
  }
  return true;
}

SequenceId Component::StartSequence(Sequence sequence) { return Runtime::Get().AddSequence(*this, std::move(sequence)); }

// Only the id is passed on, so nothing here checks that the sequence belongs to this component.
void Component::StopSequence(SequenceId id) { Runtime::Get().StopSequence(id); }

void Component::StopAllSequences() { Runtime::Get().StopSequences(*this); }
