#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/files/RegularFile.h"

namespace {
// Reads errno, so it has to be called before any cleanup that may overwrite it.
std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// "a.dat" gives ".", "/a.dat" gives "/" and "/x/a.dat" gives "/x".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string RandomSuffix() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 generator{std::random_device{}()};
  // The array holds 62 characters and a terminating zero, so sizeof is 63 and the last index to
  // pick is 61.
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  std::string suffix(8, ' ');
  for (char& c : suffix) c = kLetters[pick(generator)];
  return suffix;
}
}  // namespace

AtomicFile::~AtomicFile() { RemoveTemporary(); }

int AtomicFile::CreateTemporary(std::string& error) {
  // O_EXCL with O_NOFOLLOW: a file or link already at the name is never
  // opened, so nothing planted beside the file receives its content.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary = path_ + ".tmp-" + RandomSuffix();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = Reason("cannot create", temporary);
      return -1;
    }
    temporary_ = temporary;  // from here on, a failure removes it
    fd_ = fd;
    return fd;
  }
  error = "cannot create a temporary file beside " + path_ + ": every name tried is taken";
  return -1;
}

void AtomicFile::RemoveTemporary() {
  if (!temporary_.empty()) {
    struct stat mine {}, there {};
    // Unlinks only if the name still leads to the file that was opened, judged by device and
    // inode. This needs the descriptor, so closing comes afterwards.
    if (::fstat(fd_, &mine) == 0 && ::lstat(temporary_.c_str(), &there) == 0 && mine.st_dev == there.st_dev &&
        mine.st_ino == there.st_ino)
      ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  CloseTemporary();
}

void AtomicFile::CloseTemporary() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool AtomicFile::Write(std::span<const std::uint8_t> bytes, std::string& error) {
  RemoveTemporary();  // a second Write starts over
  const int fd = CreateTemporary(error);
  if (fd < 0) return false;
  // The new file takes the permissions of the one it replaces (a profile the
  // player made read-only stays read-only); a new file is the player's alone.
  struct stat old {};
  const mode_t mode = ::lstat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? old.st_mode & 07777 : 0600;
  if (::fchmod(fd, mode) != 0) {
    error = Reason("cannot set the permissions of", temporary_);
    RemoveTemporary();
    return false;
  }
  if (!RegularFile::WriteAll(fd, bytes.data(), bytes.size())) {
    error = Reason("cannot write", temporary_);
    RemoveTemporary();
    return false;
  }
  if (::fsync(fd) != 0) {
    error = Reason("cannot flush", temporary_);
    RemoveTemporary();
    return false;
  }
  return true;
}

bool AtomicFile::Commit(std::string& error) {
  if (temporary_.empty()) {
    error = "nothing was written for " + path_;
    return false;
  }
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    error = Reason("cannot replace", path_);
    RemoveTemporary();
    return false;
  }
  // The temporary name is gone after the rename; clearing it leaves the destructor nothing to
  // remove.
  temporary_.clear();
  CloseTemporary();  // the content is flushed; the file is the saved one now
  // Make the rename itself durable; the file is complete either way.
  const int dir = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool AtomicFile::Replace(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  AtomicFile file(path);
  // If either step fails, no temporary file is kept and the error text tells which operation
  // failed.
  return file.Write(bytes, error) && file.Commit(error);
}
