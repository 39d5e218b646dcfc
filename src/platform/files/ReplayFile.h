// A recorded match on disk: a small binary file of its own format.
//
//   header   magic "KDREPLAY", format version (u32), game version, set-up
//   tape     the input as it stood, the bindings, then the frames: runs of
//            frames with the same time and no events are one entry, a
//            frame time is stored as its change from the run before, and
//            positions as their change from the one before
//   result   what the recorded run ended with (the game's summary, ...)
//   check    CRC-32 of everything before it
//
// Numbers are little-endian; counts and small numbers are LEB128 varints
// (signed ones zigzagged); texts are a varint length and their bytes. The
// set-up and the result are lists of named values: the game decides what
// they hold. The reader checks every count against the bytes left and the
// check sum against the content, and refuses a file it cannot play in one
// line, naming what is wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/InputTape.h"

struct ReplayRecord {
  using Values = std::vector<std::pair<std::string, std::string>>;

  std::string gameVersion;
  /// What decides play besides the input: the game's own named values.
  Values setup;
  InputTape tape;
  /// What the recorded run ended with.
  Values result;

  /// The value of that name in `values`, or nullptr.
  static const std::string* Find(const Values& values, std::string_view name);
};

class ReplayFile {
 public:
  static constexpr char kMagic[8] = {'K', 'D', 'R', 'E', 'P', 'L', 'A', 'Y'};
  static constexpr std::uint32_t kFormatVersion = 1;
  /// Files larger than this are not replays of the game (a 5-minute match is
  /// well under 100 KB).
  static constexpr size_t kMaxFileBytes = 64 << 20;

  static std::vector<std::uint8_t> Encode(const ReplayRecord& record);
  /// The CRC-32 that closes a file, of the bytes before it.
  static std::uint32_t CheckSum(std::span<const std::uint8_t> bytes);
  /// The record in `bytes`; nothing, with a one-line `error`, when they are not a whole replay.
  static std::optional<ReplayRecord> Decode(std::span<const std::uint8_t> bytes, std::string& error);

  /// Replaces the file at `path` atomically; false with the reason otherwise.
  static bool Write(const std::string& path, const ReplayRecord& record, std::string& error);
  /// Reads and decodes the file; nothing, with the reason, otherwise. Changes nothing on disk.
  static std::optional<ReplayRecord> Read(const std::string& path, std::string& error);
};
