// The named operations of a component class: the one way to call a component
// by name. Timed calls, UI button bindings and animation events all look
// operations up here.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

class Component;

class OperationTable {
 public:
  using Method = void (Component::*)();
  struct Entry {
    std::string_view name;
    Method method;
  };

  OperationTable() = default;

  /// Builds a class's table: OperationTable::Of<HudMenuManager>({{"GameOver", &HudMenuManager::GameOver}}).
  template <class T>
  static OperationTable Of(std::initializer_list<std::pair<std::string_view, void (T::*)()>> entries) {
    OperationTable table;
    for (const auto& [name, method] : entries) table.entries_.push_back({name, static_cast<Method>(method)});
    return table;
  }

  /// The operation of that name, or nullptr.
  Method Find(std::string_view name) const {
    for (const Entry& e : entries_)
      if (e.name == name) return e.method;
    return nullptr;
  }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};
