/*
 * Pairs live objects with reusable slots, the last one freed going out first.
 */
#include "platform/core/Object.h"

std::vector<std::uint32_t>& Object::freeSlots() {
  static std::vector<std::uint32_t> slots;
  return slots;
}

Object::Object() {
  auto& gens = generations();
  auto& free = freeSlots();
  if (free.empty()) {
    slot_ = static_cast<std::uint32_t>(gens.size());
    gens.push_back(1);
  } else {
    slot_ = free.back();
    free.pop_back();
  }
  generation_ = gens[slot_];
}

Object::~Object() {
  // From 1 to 2, say, so that old handles stop matching before the slot is reused.
  ++generations()[slot_];
  freeSlots().push_back(slot_);
}
