#include "platform/files/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/RegularFile.h"

namespace {
constexpr int kMaxAsideNames = 99;

// Renames what is at `path` to "<path>.unusable" (or ".unusable.2", ...),
// never over something already there.
bool PutAside(const std::string& path, std::string& error) {
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    const std::string aside = path + ".unusable" + (n == 1 ? "" : "." + std::to_string(n));
    if (RegularFile::RenameNoReplace(path, aside)) return true;
    if (errno != EEXIST) {
      error = "cannot put " + path + " aside: " + std::strerror(errno);
      return false;
    }
  }
  error = "cannot put " + path + " aside: every name tried is taken";
  return false;
}

// Opens the lock file, making it anew when something other than a regular
// file is there; -1 with `error` set.
int OpenLockFile(const std::string& path, std::string& error) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    RegularFile::Status status;
    std::string reason;
    const int fd = RegularFile::Open(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600, status, reason);
    if (fd >= 0) {
      // A lock file an earlier release made 0644 could be opened, and locked,
      // by any local user; from now on only by the player.
      ::fchmod(fd, 0600);
      return fd;
    }
    struct stat st {};
    const bool planted = ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    if (!planted) {
      error = "cannot open the lock file " + path + ": " + reason;
      return -1;
    }
    if (!PutAside(path, error)) return -1;
  }
  error = "cannot make a lock file at " + path;
  return -1;
}
}  // namespace

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  fd_ = -1;
}

FolderLock::Result FolderLock::TryAcquire(const std::string& folder, std::string& error) {
  Release();
  const std::string path = folder + "/" + kFileName;
  const int fd = OpenLockFile(path, error);
  if (fd < 0) return Result::Failed;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int reason = errno;
    ::close(fd);
    if (reason == EWOULDBLOCK) return Result::Busy;
    error = "cannot lock " + path + ": " + std::strerror(reason);
    return Result::Failed;
  }
  fd_ = fd;
  return Result::Held;
}
