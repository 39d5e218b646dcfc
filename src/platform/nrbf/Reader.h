// Reads one MS-NRBF stream into a value tree. It accepts any valid stream of
// records for this content (any library names, list capacities and versions,
// objects before or after their references, nulls one by one or in runs,
// shared strings, repeated or reused class records, inline objects) and
// refuses everything else with a FormatError that says what is wrong and at
// which byte: every count and length is checked against the bytes left,
// nesting, objects and array elements are bounded, references must resolve,
// and no byte may follow the end record (ReadPrefix counts them instead).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/nrbf/Value.h"

namespace nrbf {

/// Bounds on what one stream may hold; far above any file of the game.
struct ReaderLimits {
  int maxDepth = 32;                // records nested inline, and objects nested by reference
  size_t maxObjects = 10000;        // class, array and string records
  size_t maxElements = 1u << 16;    // array elements, all arrays together
  size_t maxValues = 1u << 16;      // values of the resulting tree (shared objects count each time)
};

class Reader {
 public:
  /// The root object of the stream; throws FormatError.
  static ClassValue Read(std::span<const std::uint8_t> bytes, const ReaderLimits& limits = {});
  /// As Read, but bytes after the end record are counted in `trailingBytes`
  /// instead of refused: a complete stream followed by stray bytes.
  static ClassValue ReadPrefix(std::span<const std::uint8_t> bytes, size_t& trailingBytes,
                               const ReaderLimits& limits = {});
};

}  // namespace nrbf
