// Opening files that must be plain files. A FIFO, a device, a socket or a
// folder where a file is expected is never waited on (opening uses
// O_NONBLOCK, so a FIFO without a writer or reader does not block) and never
// read from or written to: its type is checked on the open descriptor, so it
// cannot change between the check and the use.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

class RegularFile {
 public:
  /// Ok: opened (or read); Missing: nothing at the path (or no such folder);
  /// NotAFile: something else is there; Failed: it could not be opened or
  /// read (permissions, I/O, a link where links are refused); TooLarge: a
  /// file longer than the limit.
  enum class Status { Ok, Missing, NotAFile, Failed, TooLarge };

  /// Opens `path` with `flags` (O_RDONLY, O_WRONLY | O_CREAT | O_APPEND, ...;
  /// O_NONBLOCK, O_NOCTTY and O_CLOEXEC are added) and checks that it is a
  /// regular file; a new file gets `mode`. Returns the descriptor, or -1 with
  /// `status` and `error` set ("it is a FIFO, not a file", "cannot open it: ...")
  /// and, when the open itself failed, errno as it left it.
  static int Open(const std::string& path, int flags, mode_t mode, Status& status, std::string& error);
  /// True when nothing is at `path` yet or a regular file is (a link is
  /// followed); otherwise false with `error` saying what is there.
  static bool NewOrRegular(const std::string& path, std::string& error);
  /// Reads the whole regular file at `path`, at most `maxBytes` of it.
  static Status Read(const std::string& path, size_t maxBytes, std::vector<std::uint8_t>& bytes, std::string& error);
  /// Writes all of `bytes` at the descriptor's position; false with errno
  /// set. Past a file-size limit it fails with EFBIG; the process goes on.
  static bool WriteAll(int fd, const std::uint8_t* bytes, size_t size);
  /// Renames `from` to `to` unless something is at `to` already (then false
  /// with errno EEXIST); false with errno set on any other failure.
  static bool RenameNoReplace(const std::string& from, const std::string& to);
  /// "a folder", "a FIFO", "a device", "a socket", ... for messages.
  static const char* KindOf(mode_t mode);
};
