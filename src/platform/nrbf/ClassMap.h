// The layout of one saved class: its name and library and, in serialization
// order, which member of the C++ struct each stream member holds. One table
// serves both directions, so a member cannot be written under one name and
// read under another.
//
//   static const auto layout = nrbf::ClassMap<PlayerCar>("PlayerCar", kLibrary)
//                                  .Int32("ID", &PlayerCar::ID)
//                                  .Single("Speed", &PlayerCar::Speed);
//
// Reading is strict about content and lenient about form: members may come in
// any order and the library name is not compared, but every member must be
// there exactly once with its type, no other member may be present, and list
// items up to the list's size must be objects of the item class. A null string
// reads as "".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/nrbf/FormatError.h"
#include "platform/nrbf/Value.h"

namespace nrbf {

template <class T>
class ClassMap {
 public:
  ClassMap(std::string name, std::string library) : name_(std::move(name)), library_(std::move(library)) {}

  const std::string& name() const { return name_; }
  const std::string& library() const { return library_; }

  ClassMap&& Int32(std::string member, std::int32_t T::*field) && { return Scalar(std::move(member), field); }
  ClassMap&& Boolean(std::string member, bool T::*field) && { return Scalar(std::move(member), field); }
  ClassMap&& Single(std::string member, float T::*field) && { return Scalar(std::move(member), field); }

  ClassMap&& String(std::string member, std::string T::*field) && {
    fields_.push_back({std::move(member), [field](const T& o) { return Value(o.*field); },
                       [field](T& o, const Value& v, const std::string& path) {
                         if (v.As<Null>()) (o.*field).clear();
                         else o.*field = Expect<std::string>(v, path);
                       }});
    return std::move(*this);
  }

  ClassMap&& Int32List(std::string member, std::vector<std::int32_t> T::*field) && {
    fields_.push_back({std::move(member),
                       [field](const T& o) {
                         ListValue list;
                         for (std::int32_t i : o.*field) list.items.emplace_back(i);
                         return Value(std::move(list));
                       },
                       [field](T& o, const Value& v, const std::string& path) {
                         const ListValue& list = ExpectList(v, "", path);
                         std::vector<std::int32_t> out;
                         for (size_t i = 0; i < list.items.size(); ++i)
                           out.push_back(Expect<std::int32_t>(list.items[i], ItemPath(path, i)));
                         o.*field = std::move(out);
                       }});
    return std::move(*this);
  }

  /// A list of objects of another saved class; `items` must outlive this map.
  template <class Item>
  ClassMap&& List(std::string member, std::vector<Item> T::*field, const ClassMap<Item>& items) && {
    const ClassMap<Item>* layout = &items;
    fields_.push_back({std::move(member),
                       [field, layout](const T& o) {
                         ListValue list{layout->name(), layout->library(), {}};
                         for (const Item& item : o.*field) list.items.emplace_back(layout->ToValue(item));
                         return Value(std::move(list));
                       },
                       [field, layout](T& o, const Value& v, const std::string& path) {
                         const ListValue& list = ExpectList(v, layout->name(), path);
                         std::vector<Item> out;
                         for (size_t i = 0; i < list.items.size(); ++i) {
                           const Value& item = list.items[i];
                           const std::string itemPath = ItemPath(path, i);
                           if (!item.As<ClassValue>())
                             throw FormatError(itemPath + ": expected a " + layout->name() + ", found " +
                                               item.KindName());
                           out.push_back(layout->FromValue(*item.As<ClassValue>(), itemPath));
                         }
                         o.*field = std::move(out);
                       }});
    return std::move(*this);
  }

  ClassValue ToValue(const T& object) const {
    ClassValue out{name_, library_, {}};
    out.members.reserve(fields_.size());
    for (const Field& f : fields_) out.members.push_back({f.name, f.get(object)});
    return out;
  }

  /// Throws FormatError naming the member at fault (`path` prefixes it).
  T FromValue(const ClassValue& value, const std::string& path = {}) const {
    const std::string here = path.empty() ? name_ : path;
    if (value.name != name_) throw FormatError(here + ": expected a " + name_ + ", found class " + value.name);
    std::vector<bool> seen(fields_.size(), false);
    T out{};
    for (const Member& m : value.members) {
      size_t i = 0;
      while (i < fields_.size() && fields_[i].name != m.name) ++i;
      if (i == fields_.size()) throw FormatError(here + ": unexpected member " + m.name);
      if (seen[i]) throw FormatError(here + ": member " + m.name + " appears twice");
      seen[i] = true;
      fields_[i].set(out, m.value, here + "." + m.name);
    }
    for (size_t i = 0; i < fields_.size(); ++i)
      if (!seen[i]) throw FormatError(here + ": member " + fields_[i].name + " is missing");
    return out;
  }

 private:
  struct Field {
    std::string name;
    std::function<Value(const T&)> get;
    std::function<void(T&, const Value&, const std::string&)> set;
  };

  template <class V>
  ClassMap&& Scalar(std::string member, V T::*field) {
    fields_.push_back({std::move(member), [field](const T& o) { return Value(o.*field); },
                       [field](T& o, const Value& v, const std::string& path) { o.*field = Expect<V>(v, path); }});
    return std::move(*this);
  }

  template <class V>
  static const V& Expect(const Value& v, const std::string& path) {
    if (const V* p = v.As<V>()) return *p;
    throw FormatError(path + ": expected " + Value(V{}).KindName() + ", found " + v.KindName());
  }

  static const ListValue& ExpectList(const Value& v, const std::string& itemClass, const std::string& path) {
    const ListValue* list = v.As<ListValue>();
    const std::string wanted = "a list of " + (itemClass.empty() ? std::string("Int32") : itemClass);
    if (!list || list->itemClass != itemClass)
      throw FormatError(path + ": expected " + wanted + ", found " + v.KindName());
    return *list;
  }

  static std::string ItemPath(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

  std::string name_;
  std::string library_;
  std::vector<Field> fields_;
};

}  // namespace nrbf
