#include "platform/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}
}  // namespace

FileRead ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<std::uint8_t>& bytes,
                         std::string& error) {
  // O_NONBLOCK: opening a FIFO or a device must not wait for a writer; the
  // type is checked on the open file, so it cannot change in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;  // no such file, or no such folder
    error = std::string("cannot open it: ") + std::strerror(errno);
    return FileRead::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::string("cannot examine it: ") + std::strerror(errno);
    ::close(fd);
    return FileRead::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    error = std::string("it is ") + KindOf(st.st_mode) + ", not a file";
    ::close(fd);
    return FileRead::NotAFile;
  }
  std::uint8_t chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("cannot read it: ") + std::strerror(errno);
      ::close(fd);
      return FileRead::Failed;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      error = "it is larger than " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      return FileRead::TooLarge;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return FileRead::Ok;
}
