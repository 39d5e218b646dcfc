#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

AtomicFile::~AtomicFile() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool AtomicFile::Write(std::span<const std::uint8_t> bytes, std::string& error) {
  const std::string temporary = path_ + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Reason("cannot create", temporary);
    return false;
  }
  temporary_ = temporary;  // from here on, a failure removes it
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = Reason("cannot write", temporary);
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    error = Reason("cannot flush", temporary);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = Reason("cannot close", temporary);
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
    return false;
  }
  temporary_.clear();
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
  return file.Write(bytes, error) && file.Commit(error);
}
