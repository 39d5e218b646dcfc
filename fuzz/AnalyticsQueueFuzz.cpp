// Fuzz target for the analytics queue as the game reads it back when the
// queue is full: whatever bytes the end of the file holds (torn lines, no
// newline at all, control bytes), the events kept are the newest whole lines
// of it that fit in the room given, found here again line by line from the
// end.
#include <cstdint>
#include <string_view>

#include "platform/services/Analytics.h"

namespace {
constexpr size_t npos = std::string_view::npos;

std::string_view NewestWholeLines(std::string_view tail, size_t keep, bool atStart) {
  const size_t end = tail.rfind('\n');
  if (end == npos) return {};
  size_t firstValid = 0;  // where the first whole line may start
  if (!atStart) {
    firstValid = tail.find('\n') + 1;
    if (firstValid > end) return {};
  }
  size_t begin = end + 1;
  while (begin > firstValid) {
    const size_t previous = begin >= 2 ? tail.rfind('\n', begin - 2) : npos;
    const size_t lineStart = previous == npos ? 0 : previous + 1;
    if (lineStart < firstValid || end + 1 - lineStart > keep) break;
    begin = lineStart;
  }
  return tail.substr(begin, end + 1 - begin);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size < 3) return 0;
  // The first bytes choose the room and whether the tail is the whole file.
  const size_t keep = (static_cast<size_t>(data[0]) << 8 | data[1]) % (size + 8);
  const bool atStart = data[2] & 1;
  const std::string_view tail(reinterpret_cast<const char*>(data + 3), size - 3);
  const std::string_view kept = Analytics::NewestEvents(tail, keep, atStart);
  const std::string_view expected = NewestWholeLines(tail, keep, atStart);
  if (kept.size() > keep || kept != expected) __builtin_trap();
  if (!kept.empty() && kept.data() != expected.data()) __builtin_trap();
  return 0;
}
