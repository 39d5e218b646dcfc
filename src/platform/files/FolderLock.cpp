#include "platform/files/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

bool FolderLock::Acquire(const std::string& folder, std::string& error) {
  const std::string path = folder + "/" + kFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "the lock file " + path + " is not a regular file";
    return false;
  }
  // Another holder keeps the lock for one save (milliseconds); a holder that
  // keeps it far longer is stuck, and this save gives up rather than hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWaitSeconds);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    const bool busy = reason == EWOULDBLOCK || reason == EINTR;
    if (!busy || std::chrono::steady_clock::now() >= deadline) {
      error = busy ? "another process has held " + path + " for " + std::to_string(static_cast<int>(kWaitSeconds)) + " s"
                   : "cannot lock " + path + ": " + std::strerror(reason);
      ::close(fd);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  fd_ = fd;
  return true;
}
