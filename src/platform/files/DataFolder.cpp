#include "platform/files/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/files/FolderLock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
bool readOnlyFolder = false;

// Built on first use, so an override can be set at any point of start-up.
std::string& Override() {
  static std::string folder;
  return folder;
}

// The claim of the folder at `path`; a claim of another folder is let go.
struct FolderHold {
  std::mutex mutex;  // saves from two threads claim one folder once
  std::string path;
  std::optional<DataFolder::Claim> claim;
  std::string error;
  FolderLock lock;

  void LetGo() {
    lock.Release();
    claim.reset();
    error.clear();
  }
};
FolderHold& CurrentHold() {
  static FolderHold hold;
  return hold;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string Home() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// "<name>.tmp-" and eight letters or digits: an AtomicFile's temporary file.
bool IsTemporaryName(const std::string& name) {
  const size_t mark = name.rfind(".tmp-");
  if (mark == std::string::npos || mark == 0 || name.size() - mark != 5 + 8) return false;
  for (size_t i = mark + 5; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// A save writes its temporary file only while its game holds the folder, so
// once this game holds it every such file is a leftover of a killed game.
void RemoveLeftoverTemporaries(const std::string& folder) {
  std::error_code ec;
  int removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!IsTemporaryName(entry.path().filename().string())) continue;
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    if (std::filesystem::remove(entry.path(), ec)) ++removed;
  }
  if (removed > 0)
    Debug::Log(folder + ": removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
               " left by an interrupted save");
}
}  // namespace

std::string DataFolder::Path() {
  if (!Override().empty()) return WithoutTrailingSlash(Override());
  if (std::string dir = Env("KICKDRIVE_DATA_DIR"); !dir.empty()) return WithoutTrailingSlash(dir);
  // XDG_DATA_HOME counts only when it is an absolute path; a relative one is ignored.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
    return WithoutTrailingSlash(xdg) + "/kickdrive";
  return WithoutTrailingSlash(Home()) + "/.local/share/kickdrive";
}

std::string DataFolder::CachePath() {
#ifdef __EMSCRIPTEN__
  return "";
#else
  if (std::string xdg = Env("XDG_CACHE_HOME"); !xdg.empty() && xdg.front() == '/')
    return WithoutTrailingSlash(xdg) + "/kickdrive";
  return WithoutTrailingSlash(Home()) + "/.cache/kickdrive";
#endif
}

bool DataFolder::Create(std::string& error) {
  const std::string path = Path();
  // Each missing folder on the way is made 0700; existing ones stay as they are.
  std::string partial;
  size_t from = 0;
  while (from <= path.size()) {
    const size_t slash = path.find('/', from);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    partial = path.substr(0, end);
    from = end + 1;
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot create the data folder " + path + ": " + std::strerror(errno);
      return false;
    }
  }
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return true;
  error = "cannot create the data folder " + path + ": it is not a folder";
  return false;
}

#ifdef __EMSCRIPTEN__
// One copy at a time: a change made while one runs asks for another after
// it. Without IndexedDB under the folder (the node build) there is nothing
// to copy.
EM_JS(void, CopyToIndexedDb, (), {
  if (typeof IDBFS == 'undefined' || typeof window == 'undefined') return;
  var sync = Module['dataSync'] = Module['dataSync'] || {running : false, again : false};
  if (sync.running) {
    sync.again = true;
    return;
  }
  var run = function() {
    sync.running = true;
    sync.again = false;
    FS.syncfs(false, function(e) {
      sync.running = false;
      if (e) console.warn('kickdrive: the saves could not be copied to the browser storage: ' + e);
      if (sync.again) run();
    });
  };
  run();
});

void DataFolder::Persist() { CopyToIndexedDb(); }
#else
void DataFolder::Persist() {}
#endif

void DataFolder::SetOverride(std::string folder) {
  Override() = std::move(folder);
  FolderHold& hold = CurrentHold();
  std::lock_guard guard(hold.mutex);
  if (hold.path != Path()) hold.LetGo();
}

DataFolder::Claim DataFolder::Hold(std::string& error) {
  FolderHold& hold = CurrentHold();
  std::lock_guard guard(hold.mutex);
  const std::string path = Path();
  if (hold.path != path) {
    hold.LetGo();
    hold.path = path;
  }
  // Held and HeldElsewhere are final; a failure is tried again next time.
  if (hold.claim && *hold.claim != Claim::Failed) {
    error = hold.error;
    return *hold.claim;
  }
  hold.error.clear();
  if (!Create(hold.error)) {
    hold.claim = Claim::Failed;
  } else {
    switch (hold.lock.TryAcquire(path, hold.error)) {
      case FolderLock::Result::Held:
        hold.claim = Claim::Held;
        RemoveLeftoverTemporaries(path);
        break;
      case FolderLock::Result::Busy:
        hold.claim = Claim::HeldElsewhere;
        hold.error = "another game is using the data folder " + path;
        break;
      case FolderLock::Result::Failed: hold.claim = Claim::Failed; break;
    }
  }
  error = hold.error;
  return *hold.claim;
}

bool DataFolder::Writable(std::string& why) { return Hold(why) == Claim::Held; }

bool DataFolder::HeldElsewhere() {
  FolderHold& hold = CurrentHold();
  std::lock_guard guard(hold.mutex);
  return hold.path == Path() && hold.claim == Claim::HeldElsewhere;
}


bool DataFolder::IsBlocked() {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(Path(), ec);
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

void DataFolder::SetReadOnly(bool readOnly) { readOnlyFolder = readOnly; }

bool DataFolder::readOnly() { return readOnlyFolder; }
