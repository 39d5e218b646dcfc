#include "platform/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

const char* RegularFile::KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a link";
  return "not a regular file";
}

int RegularFile::Open(const std::string& path, int flags, mode_t mode, Status& status, std::string& error) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) {
    const int reason = errno;
    // O_NOFOLLOW refuses a link with ELOOP; say what is there.
    struct stat st {};
    if (reason == ELOOP && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      status = Status::Failed;
      error = "it is a link, which is not followed";
      return -1;
    }
    // ENXIO: a FIFO without a reader, opened for writing without waiting for one.
    if (reason == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      status = Status::NotAFile;
      error = std::string("it is ") + KindOf(st.st_mode) + ", not a file";
      return -1;
    }
    status = reason == ENOENT || reason == ENOTDIR ? Status::Missing : Status::Failed;
    error = std::string("cannot open it: ") + std::strerror(reason);
    errno = reason;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::string("cannot examine it: ") + std::strerror(errno);
    ::close(fd);
    status = Status::Failed;
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    error = std::string("it is ") + KindOf(st.st_mode) + ", not a file";
    ::close(fd);
    status = Status::NotAFile;
    return -1;
  }
  status = Status::Ok;
  return fd;
}

bool RegularFile::NewOrRegular(const std::string& path, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return true;
  error = std::string("it is ") + KindOf(st.st_mode) + ", not a file";
  return false;
}

RegularFile::Status RegularFile::Read(const std::string& path, size_t maxBytes, std::vector<std::uint8_t>& bytes,
                                      std::string& error) {
  Status status;
  const int fd = Open(path, O_RDONLY, 0, status, error);
  if (fd < 0) return status;
  std::uint8_t chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("cannot read it: ") + std::strerror(errno);
      ::close(fd);
      return Status::Failed;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      error = "it is larger than " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      return Status::TooLarge;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return Status::Ok;
}

#ifdef __EMSCRIPTEN__
// The browser build's file system has no rename that refuses to replace. A
// page's own files have no other process to race with, so a check before
// the call stands and a plain rename does.
bool RegularFile::RenameNoReplace(const std::string& from, const std::string& to) {
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}
#else
bool RegularFile::RenameNoReplace(const std::string& from, const std::string& to) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}
#endif

bool RegularFile::WriteAll(int fd, const std::uint8_t* bytes, size_t size) {
  // Under a file-size limit (ulimit -f) a write past it then fails with
  // EFBIG, as a full disk does, instead of ending the game with SIGXFSZ.
  static const bool kSizeSignalIgnored = [] { return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR; }();
  (void)kSizeSignalIgnored;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
