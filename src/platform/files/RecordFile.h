// One saved record in a file of the data folder, as the profile and the
// promotion list keep theirs: read and decoded when the game starts, moved
// aside (and reported) when it cannot be read, replaced atomically on save.
#pragma once

#include <functional>
#include <string>

#include "platform/nrbf/Value.h"

class RecordFile {
 public:
  enum class Status { Read, Missing, Unreadable };
  /// Turns the stream's root into the game's record; throws nrbf::FormatError
  /// when it holds something else.
  using Decoder = std::function<void(const nrbf::ClassValue& root)>;

  /// Files larger than this are not records of the game.
  static constexpr size_t kMaxFileBytes = 1 << 20;

  /// `fileName` is appended to the data folder's path ("/GameState.Gd");
  /// `what` names the content in log lines ("profile").
  RecordFile(std::string fileName, std::string what) : fileName_(std::move(fileName)), what_(std::move(what)) {}

  std::string Path() const;
  bool Exists() const;

  /// Reads and decodes the file, changing nothing; on Unreadable `error` says why.
  Status Read(const Decoder& decode, nrbf::ClassValue* root, std::string& error) const;
  /// As Read; a file that cannot be read or decoded is moved aside (see
  /// KeepAside) and one line tells what was wrong. The caller then starts
  /// from its defaults.
  Status Load(const Decoder& decode) const;
  /// Encodes `root` and replaces the file atomically. On failure an earlier
  /// file stays as it was, one line tells why, and false is returned.
  bool Save(const nrbf::ClassValue& root) const;
  /// Renames the file to "<file>.unreadable", or ".unreadable.2", ".3", ...
  /// when that exists; no kept file is ever replaced. Returns the new path,
  /// or "" with `error` set.
  std::string KeepAside(std::string& error) const;

 private:
  std::string fileName_;
  std::string what_;
};
