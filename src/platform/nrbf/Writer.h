// Writes a tree of values as the .NET platform serializer writes those
// objects: header, one library record before the first class of each library,
// the root, then every referenced object in the order its first reference was
// written (ids counted from 1 in that order), a repeated class by its id,
// strings inline, lists as `_items`, `_size`, `_version` with the capacity a
// list has after adding its items one by one, runs of nulls folded, and the
// end record.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/nrbf/Value.h"

namespace nrbf {

class Writer {
 public:
  static std::vector<std::uint8_t> Write(const ClassValue& root);
};

}  // namespace nrbf
