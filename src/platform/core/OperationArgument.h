// The one value a call of a named operation may carry: nothing, an int (or an
// enum), a float, a bool or an object. Scene content binds it with the call
// (a garage button calls SelectVehicle with 2); an object is held by handle,
// so it reads as null once destroyed.
#pragma once

#include <string_view>
#include <type_traits>

#include "platform/core/Handle.h"

class OperationArgument {
 public:
  enum class Kind { None, Int, Float, Bool, Object };

  OperationArgument() = default;
  OperationArgument(int value) : kind_(Kind::Int), int_(value) {}  // NOLINT: implicit, so bindings read SelectVehicle, 2
  template <class E>
    requires std::is_enum_v<E>
  OperationArgument(E value) : OperationArgument(static_cast<int>(value)) {}  // NOLINT
  OperationArgument(float value) : kind_(Kind::Float), float_(value) {}    // NOLINT
  OperationArgument(bool value) : kind_(Kind::Bool), bool_(value) {}       // NOLINT
  OperationArgument(Object& object) : kind_(Kind::Object), object_(&object) {}  // NOLINT
  OperationArgument(Object* object) : kind_(Kind::Object), object_(object) {}   // NOLINT

  Kind kind() const { return kind_; }
  int intValue() const { return int_; }
  float floatValue() const { return float_; }
  bool boolValue() const { return bool_; }
  /// The object, or nullptr once it has been destroyed.
  Object* object() const { return object_.get(); }

  /// "an int", "no argument": for messages about bindings that do not fit.
  static std::string_view KindName(Kind kind) {
    switch (kind) {
      case Kind::None: return "no argument";
      case Kind::Int: return "an int";
      case Kind::Float: return "a float";
      case Kind::Bool: return "a bool";
      case Kind::Object: return "an object";
    }
    return "?";
  }

 private:
  Kind kind_ = Kind::None;
  int int_ = 0;
  float float_ = 0.0f;
  bool bool_ = false;
  Handle<Object> object_;
};
