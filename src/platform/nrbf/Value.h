// The content of an MS-NRBF stream as this game's files use it: objects of
// classes with named members, generic lists, and Int32, Boolean, Single and
// String values. The reader turns a stream into this tree and the writer turns
// the tree back into the records the .NET serializer writes for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace nrbf {

struct Value;
struct Member;

/// An object of a class: its name, its library ("" for the platform's own
/// classes) and its members in serialization order.
struct ClassValue {
  std::string name;
  std::string library;
  std::vector<Member> members;

  /// The first member of that name, or nullptr.
  const Value* Find(std::string_view member) const;
};

/// A `System.Collections.Generic.List`1`: its items up to its size. The
/// stored capacity and version are not part of the content.
struct ListValue {
  /// The items' class and library; an empty `itemClass` is a list of Int32.
  std::string itemClass;
  std::string itemLibrary;
  std::vector<Value> items;

  bool IsInt32List() const { return itemClass.empty(); }
};

/// A null reference.
struct Null {};

struct Value {
  std::variant<Null, bool, std::int32_t, float, std::string, ClassValue, ListValue> data;

  Value() = default;
  template <class T>
    requires(!std::is_same_v<std::decay_t<T>, Value> && std::is_constructible_v<decltype(data), T>)
  Value(T v) : data(std::move(v)) {}  // NOLINT: a value converts from any of its alternatives

  template <class T>
  const T* As() const { return std::get_if<T>(&data); }
  /// The kind of value, for messages: "null", "Int32", "class PlayerCar", ...
  std::string KindName() const;
};

struct Member {
  std::string name;
  Value value;
};

}  // namespace nrbf
