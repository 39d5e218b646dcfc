// A generation-checked reference to an Object: the one way to refer to another
// object or component across frames. It reads as empty once the target is gone.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/core/Object.h"

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) {  // NOLINT: implicit, so a pointer or reference can be stored as a handle
    if (target) {
      ptr_ = target;
      slot_ = target->handleSlot();
      generation_ = target->handleGeneration();
    }
  }
  Handle(T& target) : Handle(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

  /// The target, or nullptr once it has been destroyed.
  T* get() const { return ptr_ && Object::CurrentGeneration(slot_) == generation_ ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() { *this = Handle(); }

  bool operator==(const Handle& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* ptr_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};
