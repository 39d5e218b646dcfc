// Fuzz target for the replay files as the game reads them: any input is
// read or refused with a one-line reason, never a crash, a hang or an
// unbounded allocation. Most mutations break the check sum, so each input
// is also read with its last four bytes set to the right one, which takes
// the reader through the content. Whatever is read writes back to bytes
// that read to the same record.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/files/ReplayFile.h"

// The input snapshot registers its reset with the runtime, which this target
// does not link: nothing runs here to be reset.
bool Runtime::AddProcessReset(void (*)()) { return true; }

namespace {
void Check(std::span<const std::uint8_t> bytes) {
  std::string error;
  const std::optional<ReplayRecord> record = ReplayFile::Decode(bytes, error);
  if (!record) {
    if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
    return;
  }
  const std::vector<std::uint8_t> again = ReplayFile::Encode(*record);
  const std::optional<ReplayRecord> reread = ReplayFile::Decode(again, error);
  if (!reread || ReplayFile::Encode(*reread) != again) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  Check(bytes);
  if (size >= 16) {
    std::vector<std::uint8_t> sealed(data, data + size);
    const std::uint32_t crc = ReplayFile::CheckSum(std::span(sealed).first(size - 4));
    for (int i = 0; i < 4; ++i) sealed[size - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    Check(sealed);
  }
  return 0;
}
