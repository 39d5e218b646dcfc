/*
 * Loads and saves one record file, binary or text, and decides what happens to a file that cannot
 * be used. Loading turns the result of RegularFile::Read and of the decoder into a Status, which
 * Settle logs and, for undecodable content, follows by moving the file aside. Both kinds of save
 * meet in SaveBytes, which needs the data folder's lock. Nothing here remembers a LeftAlone
 * result, so the caller has to hold back its own saves after one.
 */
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
#include "platform/files/RegularFile.h"
#include "platform/nrbf/FormatError.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"


// Joined without a separator, so fileName_ has to bring its leading slash. The folder is asked for
// on every call, so a changed override takes effect at once.
std::string RecordFile::Path() const { return DataFolder::Path() + fileName_; }

bool RecordFile::Exists() const {
  std::error_code ec;
  return std::filesystem::exists(Path(), ec);
}

RecordFile::Status RecordFile::Read(const Decoder& decode, nrbf::ClassValue* root, std::string& error) const {
  std::vector<std::uint8_t> bytes;
  // A folder, a FIFO or a device is never waited on nor read.
  switch (RegularFile::Read(Path(), kMaxFileBytes, bytes, error)) {
    case RegularFile::Status::Missing: return Status::Missing;
    // The file may be intact but out of reach, so it must not count as Unreadable, which would get
    // it moved aside and replaced by defaults.
    case RegularFile::Status::NotAFile:
    case RegularFile::Status::Failed: return Status::LeftAlone;
    case RegularFile::Status::TooLarge: return Status::Unreadable;
    case RegularFile::Status::Ok: break;
  }
  try {
    size_t trailing = 0;
    nrbf::ClassValue value = nrbf::Reader::ReadPrefix(bytes, trailing);
    // Decoding comes before the move into `root`: if the decoder throws a FormatError, the
    // caller's value is untouched.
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
  return Settle(status, error);
}

RecordFile::Status RecordFile::LoadText(const TextDecoder& decode) const {
  std::string error;
  std::vector<std::uint8_t> bytes;
  Status status = Status::Read;
  switch (RegularFile::Read(Path(), kMaxFileBytes, bytes, error)) {
    case RegularFile::Status::Missing: return Status::Missing;
    case RegularFile::Status::NotAFile:
    case RegularFile::Status::Failed: status = Status::LeftAlone; break;
    case RegularFile::Status::TooLarge: status = Status::Unreadable; break;
    case RegularFile::Status::Ok: {
      // The view points into `bytes`, which ends with this call, so a decoder must copy whatever
      // text it keeps.
      const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      if (!decode(content, error)) status = Status::Unreadable;
      break;
    }
  }
  return Settle(status, error);
}

RecordFile::Status RecordFile::Settle(Status status, const std::string& error) const {
  if (status == Status::LeftAlone) {
    Debug::LogError(Path() + ": the " + what_ + " cannot be read (" + error +
                    "); it is left as it is, the game starts from the default " + what_ + " and does not save it");
    return status;
  }
  if (status != Status::Unreadable) return status;
  // Moving the file aside would be a write. LeftAlone instead of Unreadable tells the caller that
  // the path is still occupied and defaults must not be saved there.
  if (DataFolder::readOnly()) {
    Debug::LogError(Path() + ": the " + what_ + " cannot be read (" + error +
                    "); nothing is written in this run, so it stays as it is and the game shows the default " + what_);
    return Status::LeftAlone;
  }
  std::string asideError;
  const std::string aside = KeepAside(asideError);
  if (aside.empty()) {
    Debug::LogError(Path() + ": the " + what_ + " cannot be read (" + error + ") nor kept aside (" + asideError +
                    "); it is left as it is, the game starts from the default " + what_ + " and does not save it");
    return Status::LeftAlone;
  }
  Debug::LogError(Path() + ": the " + what_ + " cannot be read (" + error + "); it is kept as " + aside +
                  " and the game starts from the default " + what_);
  // Still Unreadable, but the path is now free, so the caller may save its defaults.
  return status;
}

bool RecordFile::Save(const nrbf::ClassValue& root) const { return SaveBytes(nrbf::Writer::Write(root)); }

bool RecordFile::SaveText(std::string_view content) const {
  return SaveBytes({reinterpret_cast<const std::uint8_t*>(content.data()), content.size()});
}

bool RecordFile::SaveBytes(std::span<const std::uint8_t> bytes) const {
  if (DataFolder::readOnly()) {
    Debug::Log("the " + what_ + " is not saved: nothing is written in this run");
    // Reported as success, so that callers do not treat a deliberate skip as a failed save.
    return true;
  }
  std::string error;
  // Writable claims the folder first, and without the claim the replacement is not attempted.
  // Whichever step fails has put its reason in `error`.
  if (DataFolder::Writable(error) && AtomicFile::Replace(Path(), bytes, error)) {
    DataFolder::Persist();
    return true;
  }
  Debug::LogError("cannot save the " + what_ + " (" + error + "); any earlier file is kept and the next save tries again");
  return false;
}

std::string RecordFile::KeepAside(std::string& error) const {
  if (!DataFolder::Writable(error)) return "";  // the game that holds the folder sees to its files
  const std::string path = Path();
  std::error_code ec;
  for (int n = 1; n <= kMaxKeptFiles; ++n) {
    const std::string aside = path + ".unreadable" + (n == 1 ? "" : "." + std::to_string(n));
    // symlink_status looks at the name itself, so a link whose target is gone still counts as
    // taken.
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
    if (RegularFile::RenameNoReplace(path, aside)) {
      DataFolder::Persist();
      return aside;
    }
    // Something took the name after the check above; the next number is tried. Other rename errors
    // would not be cured by a new name, so they end the search.
    if (errno == EEXIST) continue;
    error = std::string("cannot rename it: ") + std::strerror(errno);
    return "";
  }
  error = "there are " + std::to_string(kMaxKeptFiles) + " kept files already";
  return "";
}
