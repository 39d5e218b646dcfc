// Base of everything the scene owns (objects and components). Each Object
// holds a slot in a table of generations; a Handle remembers the slot and the
// generation it saw, so it reads as empty once its target is destroyed and the
// slot is reused.
#pragma once

#include <cstdint>
#include <vector>

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::uint32_t handleSlot() const { return slot_; }
  /// The generation this object's slot had when it was created.
  std::uint32_t handleGeneration() const { return generation_; }
  /// The current generation of a slot; it changes when its object is destroyed.
  static std::uint32_t CurrentGeneration(std::uint32_t slot) { return generations()[slot]; }

 protected:
  Object();

 private:
  // Every handle read looks a slot up here: defined in the header, so that the
  // lookup is compiled into the reader. Slot 0 is never handed out, so a
  // default Handle matches nothing.
  static std::vector<std::uint32_t>& generations() {
    static std::vector<std::uint32_t> table{0};
    return table;
  }
  static std::vector<std::uint32_t>& freeSlots();

  std::uint32_t slot_;
  std::uint32_t generation_;
};
