#include "platform/files/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FolderLock.h"
#include "platform/files/RegularFile.h"
#include "platform/nrbf/FormatError.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace {
#ifdef __EMSCRIPTEN__
// The browser build's file system has no rename that refuses to replace. A
// page's own files have no other process to race with, so the check before
// the call stands and a plain rename keeps the file aside.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}
#else
// RENAME_NOREPLACE: a kept file that appeared since the check stays as it is.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}
#endif
}  // namespace

std::string RecordFile::Path() const { return DataFolder::Path() + fileName_; }

bool RecordFile::Exists() const {
  std::error_code ec;
  return std::filesystem::exists(Path(), ec);
}

RecordFile::Status RecordFile::Read(const Decoder& decode, nrbf::ClassValue* root, std::string& error) const {
  std::vector<std::uint8_t> bytes;
  switch (ReadRegularFile(Path(), kMaxFileBytes, bytes, error)) {
    case FileRead::Missing: return Status::Missing;
    case FileRead::NotAFile:
    case FileRead::Failed: return Status::LeftAlone;
    case FileRead::TooLarge: return Status::Unreadable;
    case FileRead::Ok: break;
  }
  try {
    size_t trailing = 0;
    nrbf::ClassValue value = nrbf::Reader::ReadPrefix(bytes, trailing);
    decode(value);
    if (trailing > 0)
      Debug::Log(Path() + ": " + std::to_string(trailing) + (trailing == 1 ? " stray byte" : " stray bytes") +
                 " after the end of the " + what_ + (trailing == 1 ? " is" : " are") + " ignored");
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
  if (status == Status::LeftAlone) {
    Debug::LogError(Path() + ": the " + what_ + " cannot be read (" + error +
                    "); it is left as it is, the game starts from the default " + what_ + " and does not save it");
    return status;
  }
  if (status != Status::Unreadable) return status;
  std::string asideError;
  const std::string aside = KeepAside(asideError);
  if (aside.empty()) {
    Debug::LogError(Path() + ": the " + what_ + " cannot be read (" + error + ") nor kept aside (" + asideError +
                    "); it is left as it is, the game starts from the default " + what_ + " and does not save it");
    return Status::LeftAlone;
  }
  Debug::LogError(Path() + ": the " + what_ + " cannot be read (" + error + "); it is kept as " + aside +
                  " and the game starts from the default " + what_);
  return status;
}

bool RecordFile::Save(const nrbf::ClassValue& root) const {
  if (DataFolder::readOnly()) {
    Debug::Log("the " + what_ + " is not saved while a replay plays");
    return false;
  }
  std::string error;
  FolderLock lock;
  if (DataFolder::Create(error) && lock.Acquire(DataFolder::Path(), error) &&
      AtomicFile::Replace(Path(), nrbf::Writer::Write(root), error))
    return true;
  Debug::LogError("cannot save the " + what_ + " (" + error + "); any earlier file is kept and the next save tries again");
  return false;
}

std::string RecordFile::KeepAside(std::string& error) const {
  if (DataFolder::readOnly()) {
    error = "nothing in the data folder changes while a replay plays";
    return "";
  }
  FolderLock lock;  // not while another process saves this file
  if (!lock.Acquire(DataFolder::Path(), error)) return "";
  const std::string path = Path();
  std::error_code ec;
  for (int n = 1; n <= kMaxKeptFiles; ++n) {
    const std::string aside = path + ".unreadable" + (n == 1 ? "" : "." + std::to_string(n));
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
    if (RenameNoReplace(path, aside)) return aside;
    if (errno == EEXIST) continue;
    error = std::string("cannot rename it: ") + std::strerror(errno);
    return "";
  }
  error = "there are " + std::to_string(kMaxKeptFiles) + " kept files already";
  return "";
}
