// A value tree as indented JSON, for people and tests: a class object shows
// "$class" and "$library" and then its members in order, a list shows its
// items, a Single its shortest exact decimal form.
#pragma once

#include <string>

#include "platform/nrbf/Value.h"

namespace nrbf {

/// Two spaces per level, one member or item per line, no final newline.
std::string ToJson(const Value& value);

}  // namespace nrbf
