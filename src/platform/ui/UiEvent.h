// What a control does when used: named operations of components (the same
// per-class operations that timed calls use, so scene content binds buttons
// by name) and, for calls that need arguments or the control's new value,
// listeners. Operations run first, in the order bound, then listeners. An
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
  /// Calls `target`'s operation `operation` on every use; an unknown name is logged when used.
  void AddOperation(Component& target, std::string operation) {
    operations_.push_back({Handle<Component>(target), std::move(operation)});
  }
  void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }

  void Invoke(Args... args) const {
    // By index: a binding may add or remove bindings while it runs.
    for (size_t i = 0; i < operations_.size(); ++i) {
      Handle<Component> target = operations_[i].target;
      if (target && !target->destroyRequested()) target->CallOperation(operations_[i].operation);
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
  };
  std::vector<Operation> operations_;
  std::vector<std::function<void(Args...)>> listeners_;
};
