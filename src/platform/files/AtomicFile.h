// Replaces a file so that it is never seen half-written: the new content
// goes to a temporary file of its own beside it ("<name>.tmp-XXXXXXXX", a
// fresh random name created exclusively, never through an existing file or
// link), is flushed to disk, and is then renamed over the old file in one
// step. A crash or a full disk before the rename leaves the old file as it
// was. Only the writer that created a temporary file removes it, and only
// while it is still the file it created; a game that holds its data folder
// removes the ones a killed game left (DataFolder::Claim).
//
// The new file keeps the permission bits of the file it replaces: a save
// replaces a file the player made read-only (0444) with one that is read-only
// too. Replacing needs only the folder's write permission, so the read-only
// bit does not stop the game's saves; a folder without it does. A new file is
// created 0600.
//
// Two writers never share a temporary file, so each rename puts one whole
// file in place; callers that must not interleave whole saves hold a
// FolderLock around them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class AtomicFile {
 public:
  explicit AtomicFile(std::string path) : path_(std::move(path)) {}
  /// Removes a temporary file that was written but not committed.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  /// Writes and flushes a new temporary file; false with the reason otherwise.
  bool Write(std::span<const std::uint8_t> bytes, std::string& error);
  /// Renames the written temporary file over the file; false with the reason otherwise.
  bool Commit(std::string& error);

  /// Write, then Commit.
  static bool Replace(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

  /// The temporary file written and not committed yet; "" when there is none.
  const std::string& temporaryPath() const { return temporary_; }

 private:
  /// Creates the temporary file under a fresh name; -1 with `error` set.
  int CreateTemporary(std::string& error);
  /// Unlinks the temporary file if it is still the one this writer created.
  void RemoveTemporary();
  void CloseTemporary();

  std::string path_;
  std::string temporary_;  // set while a written temporary file waits for Commit
  // Kept open while the temporary file exists, so that its identity (device
  // and inode) cannot pass to another file under the same name.
  int fd_ = -1;
};
