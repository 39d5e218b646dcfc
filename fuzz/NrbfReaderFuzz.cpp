// Fuzz target for the save files as the game reads them: any input is read
// (a complete stream, stray bytes after it allowed) or refused with a
// FormatError, never a crash, a hang or an unbounded allocation. Whatever is
// read is printed as JSON with every control character escaped, written
// again by the writer (and that reads back to the same bytes), and decoded
// as a profile and as a promotion list; a record that decodes re-encodes to
// bytes that decode and encode to the same bytes again.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "menus/PromoDataSrialized.h"
#include "platform/nrbf/FormatError.h"
#include "platform/nrbf/Json.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "state/PlayerDataSerializeable.h"

namespace {
template <class Record>
void CheckLayout(const nrbf::ClassMap<Record>& layout, const nrbf::ClassValue& root) {
  Record record;
  try {
    record = layout.FromValue(root);
  } catch (const nrbf::FormatError&) {
    return;
  }
  const std::vector<std::uint8_t> once = nrbf::Writer::Write(layout.ToValue(record));
  const Record again = layout.FromValue(nrbf::Reader::Read(once));
  if (nrbf::Writer::Write(layout.ToValue(again)) != once) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  nrbf::ClassValue root;
  size_t trailing = 0;
  try {
    root = nrbf::Reader::ReadPrefix(bytes, trailing);
  } catch (const nrbf::FormatError&) {
    return 0;
  }
  // The strict reader agrees: it refuses exactly the streams with stray bytes.
  bool strict = true;
  try {
    nrbf::Reader::Read(bytes);
  } catch (const nrbf::FormatError&) {
    strict = false;
  }
  if (strict != (trailing == 0)) __builtin_trap();

  // Printed for people: the only control characters are the layout's newlines.
  for (char c : nrbf::ToJson(root))
    if (static_cast<unsigned char>(c) < 0x20 && c != '\n') __builtin_trap();

  const std::vector<std::uint8_t> once = nrbf::Writer::Write(root);
  const std::vector<std::uint8_t> twice = nrbf::Writer::Write(nrbf::Reader::Read(once));
  if (once != twice) __builtin_trap();

  CheckLayout(PlayerDataSerializeable::Layout(), root);
  CheckLayout(PromoDataSrialized::Layout(), root);
  return 0;
}
