/*
 * Renders a value tree as indented JSON by appending to one output string. ToJson starts the
 * recursive Write at depth 0; Write picks its branch by the type the value holds and calls itself
 * one level deeper for list items and class members.
 */
#include "platform/nrbf/Json.h"

#include <cmath>

#include "platform/core/JsonString.h"
#include "platform/core/NumberText.h"

namespace nrbf {
namespace {

void Number(std::string& out, float f) {
  if (!std::isfinite(f)) {  // JSON has no such numbers
    out += "null";
    return;
  }
  std::string text = NumberText::Write(f);
  // Text such as "3" becomes "3.0", while "0.5" or "1e9" already differs from an Int32 and stays.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";  // keep it visibly a Single
  out += text;
}

void Write(std::string& out, const Value& v, int depth) {
  // The caller has already indented the opening bracket's line. At depth 1, items get four spaces
  // and the closing bracket two.
  const std::string indent(2 * (depth + 1), ' ');
  const std::string closing(2 * depth, ' ');
  if (v.As<Null>()) {
    out += "null";
  } else if (const bool* b = v.As<bool>()) {
    out += *b ? "true" : "false";
  } else if (const std::int32_t* i = v.As<std::int32_t>()) {
    out += std::to_string(*i);
  } else if (const float* f = v.As<float>()) {
    Number(out, *f);
  } else if (const std::string* s = v.As<std::string>()) {
    AppendJsonString(out, *s);
  } else if (const ListValue* l = v.As<ListValue>()) {
    if (l->items.empty()) {
      out += "[]";
      return;
    }
    out += "[\n";
    for (size_t k = 0; k < l->items.size(); ++k) {
      out += indent;
      Write(out, l->items[k], depth + 1);
      out += k + 1 < l->items.size() ? ",\n" : "\n";
    }
    out += closing + "]";
  } else if (const ClassValue* c = v.As<ClassValue>()) {
    out += "{\n" + indent + "\"$class\": ";
    AppendJsonString(out, c->name);
    out += ",\n" + indent + "\"$library\": ";
    AppendJsonString(out, c->library);
    // A member can begin with the comma that ends the line before it, because "$class" and
    // "$library" always precede it.
    for (const Member& m : c->members) {
      out += ",\n" + indent;
      AppendJsonString(out, m.name);
      out += ": ";
      Write(out, m.value, depth + 1);
    }
    out += "\n" + closing + "}";
  }
}

}  // namespace

std::string ToJson(const Value& value) {
  std::string out;
  Write(out, value, 0);
  return out;
}

}  // namespace nrbf
