// One saved record in a file of the data folder, as the profile and the
// promotion list keep theirs: read and decoded when the game starts, moved
// aside (and reported) when its content cannot be decoded, replaced
// atomically on save, by the game that holds the data folder (DataFolder).
//
// Only a regular file is read. Something else at the path (a folder, a FIFO,
// a device) or a file that cannot be opened or read (permissions, an I/O
// error, too many open files) may still hold the player's record: it is left
// exactly as it is, reported, and the caller must not save over it. The same
// holds for a broken file that cannot be kept aside.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/nrbf/Value.h"

class RecordFile {
 public:
  /// Read: decoded. Missing: no file. Unreadable: the content is not a
  /// record (Load has kept it aside). LeftAlone: not read, or not kept
  /// aside; the file stays as it is and must not be saved over.
  enum class Status { Read, Missing, Unreadable, LeftAlone };
  /// Turns the stream's root into the game's record; throws nrbf::FormatError
  /// when it holds something else.
  using Decoder = std::function<void(const nrbf::ClassValue& root)>;
  /// Turns a text file's whole content into the game's record (a settings
  /// file); false with `error` set when it holds something else.
  using TextDecoder = std::function<bool(std::string_view content, std::string& error)>;

  /// Files larger than this are not records of the game.
  static constexpr size_t kMaxFileBytes = 1 << 20;
  /// Broken files kept aside per record, ".unreadable" to ".unreadable.999".
  static constexpr int kMaxKeptFiles = 999;

  /// `fileName` is appended to the data folder's path ("/GameState.Gd");
  /// `what` names the content in log lines ("profile").
  RecordFile(std::string fileName, std::string what) : fileName_(std::move(fileName)), what_(std::move(what)) {}

  std::string Path() const;
  bool Exists() const;

  /// Reads and decodes the file, changing nothing; on Unreadable and
  /// LeftAlone `error` says why. A complete record followed by stray bytes
  /// is read, and one line says how many were ignored.
  Status Read(const Decoder& decode, nrbf::ClassValue* root, std::string& error) const;
  /// As Read; a file whose content cannot be decoded is moved aside (see
  /// KeepAside) and one line tells what was wrong. On Unreadable the caller
  /// starts from its defaults and may save them; on LeftAlone it starts from
  /// its defaults and must not save.
  Status Load(const Decoder& decode) const;
  /// Encodes `root` and replaces the file atomically, with the data folder
  /// held by this game. On failure (another game holds the folder, a full
  /// disk, ...) an earlier file stays as it was, one line tells why,
  /// and false is returned.
  bool Save(const nrbf::ClassValue& root) const;
  /// Load and Save for a record kept as text rather than MS-NRBF, with the
  /// same rules for files that cannot be read or decoded.
  Status LoadText(const TextDecoder& decode) const;
  bool SaveText(std::string_view content) const;
  /// Renames the file to "<file>.unreadable", or ".unreadable.2", ".3", ...
  /// when that exists; no kept file is ever replaced. Returns the new path,
  /// or "" with `error` set.
  std::string KeepAside(std::string& error) const;

 private:
  /// What Load does once the file has been read: reports it, and keeps aside
  /// a file whose content could not be decoded.
  Status Settle(Status status, const std::string& error) const;
  bool SaveBytes(std::span<const std::uint8_t> bytes) const;

  std::string fileName_;
  std::string what_;
};
