// The named operations of a component class: the one way to call a component
// by name. Timed calls, UI bindings and animation events all look operations
// up here. An operation takes nothing or one argument (an int or enum, a
// float, a bool, or a pointer to an object), which the caller's binding carries.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/OperationArgument.h"

class Component;

class OperationTable {
 public:
  struct Entry {
    std::string_view name;
    OperationArgument::Kind parameter;
    /// Calls the operation on `target`, an object of the table's class; false,
    /// calling nothing, when the argument does not fit the parameter.
    std::function<bool(Component& target, const OperationArgument& argument)> call;
  };

  /// One row of a class's table: a name and a member function of T.
  template <class T>
  struct Binding {
    /// An operation without arguments; what it returns is not used.
    template <class R>
    Binding(std::string_view name, R (T::*method)())  // NOLINT: implicit, for braced rows
        : entry{name, OperationArgument::Kind::None, [method](Component& c, const OperationArgument& a) {
                  if (a.kind() != OperationArgument::Kind::None) return false;
                  (static_cast<T&>(c).*method)();
                  return true;
                }} {}
    Binding(std::string_view name, void (T::*method)(int))  // NOLINT
        : entry{name, OperationArgument::Kind::Int, [method](Component& c, const OperationArgument& a) {
                  if (a.kind() != OperationArgument::Kind::Int) return false;
                  (static_cast<T&>(c).*method)(a.intValue());
                  return true;
                }} {}
    template <class E>
      requires std::is_enum_v<E>
    Binding(std::string_view name, void (T::*method)(E))  // NOLINT
        : entry{name, OperationArgument::Kind::Int, [method](Component& c, const OperationArgument& a) {
                  if (a.kind() != OperationArgument::Kind::Int) return false;
                  (static_cast<T&>(c).*method)(static_cast<E>(a.intValue()));
                  return true;
                }} {}
    Binding(std::string_view name, void (T::*method)(float))  // NOLINT
        : entry{name, OperationArgument::Kind::Float, [method](Component& c, const OperationArgument& a) {
                  if (a.kind() != OperationArgument::Kind::Float) return false;
                  (static_cast<T&>(c).*method)(a.floatValue());
                  return true;
                }} {}
    Binding(std::string_view name, void (T::*method)(bool))  // NOLINT
        : entry{name, OperationArgument::Kind::Bool, [method](Component& c, const OperationArgument& a) {
                  if (a.kind() != OperationArgument::Kind::Bool) return false;
                  (static_cast<T&>(c).*method)(a.boolValue());
                  return true;
                }} {}
    /// A destroyed object arrives as nullptr; an object of another class does not fit.
    template <class U>
      requires std::is_base_of_v<Object, U>
    Binding(std::string_view name, void (T::*method)(U*))  // NOLINT
        : entry{name, OperationArgument::Kind::Object, [method](Component& c, const OperationArgument& a) {
                  if (a.kind() != OperationArgument::Kind::Object) return false;
                  Object* object = a.object();
                  U* typed = dynamic_cast<U*>(object);
                  if (object && !typed) return false;
                  (static_cast<T&>(c).*method)(typed);
                  return true;
                }} {}

    Entry entry;
  };

  OperationTable() = default;

  /// Builds a class's table:
  /// OperationTable::Of<Garage>({{"GameOver", &Garage::GameOver}, {"SelectVehicle", &Garage::SelectVehicle}}).
  template <class T>
  static OperationTable Of(std::initializer_list<Binding<T>> rows) {
    OperationTable table;
    for (const Binding<T>& row : rows) table.entries_.push_back(row.entry);
    return table;
  }

  /// The operation of that name, or nullptr. Entries stay put for the table's life.
  const Entry* Find(std::string_view name) const {
    for (const Entry& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }

 private:
  std::vector<Entry> entries_;
};
