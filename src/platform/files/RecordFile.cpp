#include "platform/files/RecordFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataFolder.h"
#include "platform/nrbf/FormatError.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace {
enum class FileRead { Ok, Missing, Failed };

FileRead ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;  // no such file, or no such folder
    error = std::string("cannot open it: ") + std::strerror(errno);
    return FileRead::Failed;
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
    if (bytes.size() + static_cast<size_t>(n) > RecordFile::kMaxFileBytes) {
      error = "it is larger than " + std::to_string(RecordFile::kMaxFileBytes) + " bytes";
      ::close(fd);
      return FileRead::Failed;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return FileRead::Ok;
}
}  // namespace

std::string RecordFile::Path() const { return DataFolder::Path() + fileName_; }

bool RecordFile::Exists() const {
  std::error_code ec;
  return std::filesystem::exists(Path(), ec);
}

RecordFile::Status RecordFile::Read(const Decoder& decode, nrbf::ClassValue* root, std::string& error) const {
  std::vector<std::uint8_t> bytes;
  switch (ReadWholeFile(Path(), bytes, error)) {
    case FileRead::Missing: return Status::Missing;
    case FileRead::Failed: return Status::Unreadable;
    case FileRead::Ok: break;
  }
  try {
    nrbf::ClassValue value = nrbf::Reader::Read(bytes);
    decode(value);
    if (root) *root = std::move(value);
    return Status::Read;
  } catch (const nrbf::FormatError& e) {
    error = e.what();
    return Status::Unreadable;
  }
}

RecordFile::Status RecordFile::Load(const Decoder& decode) const {
  std::string error;
  const Status status = Read(decode, nullptr, error);
  if (status != Status::Unreadable) return status;
  std::string asideError;
  const std::string aside = KeepAside(asideError);
  if (!aside.empty())
    Debug::LogError(Path() + ": the " + what_ + " cannot be read (" + error + "); it is kept as " + aside +
                    " and the game starts from the default " + what_);
  else
    Debug::LogError(Path() + ": the " + what_ + " cannot be read (" + error + ") nor kept aside (" + asideError +
                    "); the game starts from the default " + what_);
  return status;
}

bool RecordFile::Save(const nrbf::ClassValue& root) const {
  std::string error;
  if (DataFolder::Create(error) && AtomicFile::Replace(Path(), nrbf::Writer::Write(root), error)) return true;
  Debug::LogError("cannot save the " + what_ + " (" + error + "); any earlier file is kept and the next save tries again");
  return false;
}

std::string RecordFile::KeepAside(std::string& error) const {
  const std::string path = Path();
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = path + ".unreadable" + (n == 1 ? "" : "." + std::to_string(n));
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    error = std::string("cannot rename it: ") + std::strerror(errno);
    return "";
  }
  error = "too many kept files";
  return "";
}
