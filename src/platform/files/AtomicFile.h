// Replaces a file so that it is never seen half-written: the new content
// goes to a temporary file beside it ("<name>.tmp"), is flushed to disk, and
// is then renamed over the old file in one step. A crash or a full disk
// before the rename leaves the old file as it was.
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

  /// Writes and flushes the temporary file; false with the reason otherwise.
  bool Write(std::span<const std::uint8_t> bytes, std::string& error);
  /// Renames the written temporary file over the file; false with the reason otherwise.
  bool Commit(std::string& error);

  /// Write, then Commit.
  static bool Replace(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

  const std::string& temporaryPath() const { return temporary_; }

 private:
  std::string path_;
  std::string temporary_;  // set while a written temporary file waits for Commit
};
