// The enabled components of one class that the render system walks each
// frame. Components join in OnEnable and leave in OnDisable (which the runtime
// also sends before destroying them), so the list never holds a dead one.
// Removal swaps the last entry in: O(1), order not kept.
#pragma once

#include <cstddef>
#include <vector>

template <class T>
class EnabledList {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  void Add(T& c) {
    if (c.enabledIndex_ != kNone) return;
    c.enabledIndex_ = items_.size();
    items_.push_back(&c);
  }
  void Remove(T& c) {
    if (c.enabledIndex_ == kNone) return;
    T* last = items_.back();
    items_[c.enabledIndex_] = last;
    last->enabledIndex_ = c.enabledIndex_;
    items_.pop_back();
    c.enabledIndex_ = kNone;
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};
