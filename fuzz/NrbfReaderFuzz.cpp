// Fuzz target for the MS-NRBF reader: any input is read or refused with a
// FormatError, never a crash, a hang or an unbounded allocation. Whatever is
// read, the writer writes, and that reads back to the same bytes.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/nrbf/FormatError.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  nrbf::ClassValue root;
  try {
    root = nrbf::Reader::Read(std::span(data, size));
  } catch (const nrbf::FormatError&) {
    return 0;
  }
  const std::vector<std::uint8_t> once = nrbf::Writer::Write(root);
  const std::vector<std::uint8_t> twice = nrbf::Writer::Write(nrbf::Reader::Read(once));
  if (once != twice) __builtin_trap();
  return 0;
}
