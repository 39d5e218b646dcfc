// Fuzz target for the level file as the game reads it at start: any text is
// read into levels or refused with one message, never a crash, a hang or an
// unbounded allocation. A message is one line of plain printable ASCII, so
// no byte of a damaged file reaches the terminal or cuts the message short.
#include <cstdint>
#include <string>
#include <string_view>

#include "scenes/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (LevelFile::Parse(text, "levels.json", error)) return 0;
  if (error.rfind("levels.json: ", 0) != 0) __builtin_trap();
  for (char c : error)
    if (c < 0x20 || c >= 0x7F) __builtin_trap();
  return 0;
}
