// What a control does when used: named operations of components (the same
// per-class operations that timed calls use, so scene content binds buttons
// by name, with an argument where the operation takes one: SelectVehicle, 2)
// and listeners for anything else. An operation bound without an argument
// that takes one gets the control's new value (a toggle's state, a slider's
// value). Operations run first, in the order bound, then listeners. An
// operation whose component has been destroyed is skipped.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

template <class... Args>
class UiEvent {
 public:
  /// Calls `target`'s operation `operation` with `argument` on every use; an
  /// unknown name or an argument that does not fit is logged when used.
  void AddOperation(Component& target, std::string operation, OperationArgument argument = {}) {
    operations_.push_back({Handle<Component>(target), std::move(operation), argument});
  }
  void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }

  void Invoke(Args... args) const {
    // By index: a binding may add or remove bindings while it runs.
    for (size_t i = 0; i < operations_.size(); ++i) {
      const Operation op = operations_[i];  // a copy: the call may add bindings
      Component* target = op.target.get();
      if (!target || target->destroyRequested()) continue;
      OperationArgument argument = op.argument;
      if constexpr (sizeof...(Args) == 1) {
        const OperationTable::Entry* entry = target->operations().Find(op.operation);
        if (argument.kind() == OperationArgument::Kind::None && entry &&
            entry->parameter != OperationArgument::Kind::None)
          argument = OperationArgument(args...);
      }
      target->CallOperation(op.operation, argument);
    }
    for (size_t i = 0; i < listeners_.size(); ++i) {
      auto listener = listeners_[i];
      listener(args...);
    }
  }

 private:
  struct Operation {
    Handle<Component> target;
    std::string operation;
    OperationArgument argument;
  };
  std::vector<Operation> operations_;
  std::vector<std::function<void(Args...)>> listeners_;
};
