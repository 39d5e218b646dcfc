/*
 * Looks up members by name and puts a value's kind into words, for messages and for the writer's
 * layout keys.
 */
#include "platform/nrbf/Value.h"

namespace nrbf {

const Value* ClassValue::Find(std::string_view member) const {
  for (const Member& m : members)
    if (m.name == member) return &m.value;
  return nullptr;
}

// Writer.cpp also puts this text in its layout keys, so a changed wording can change which objects
// share a metadata record.
std::string Value::KindName() const {
  struct Namer {
    std::string operator()(const Null&) const { return "null"; }
    std::string operator()(bool) const { return "Boolean"; }
    std::string operator()(std::int32_t) const { return "Int32"; }
    std::string operator()(float) const { return "Single"; }
    std::string operator()(const std::string&) const { return "String"; }
    std::string operator()(const ClassValue& c) const { return "class " + c.name; }
    std::string operator()(const ListValue& l) const {
      return "a list of " + (l.IsInt32List() ? std::string("Int32") : l.itemClass);
    }
  };
  return std::visit(Namer{}, data);
}

}  // namespace nrbf
