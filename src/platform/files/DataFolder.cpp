#include "platform/files/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
std::string& Override() {
  static std::string folder;
  return folder;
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
}  // namespace

std::string DataFolder::Path() {
  if (!Override().empty()) return WithoutTrailingSlash(Override());
  if (std::string dir = Env("KICKDRIVE_DATA_DIR"); !dir.empty()) return WithoutTrailingSlash(dir);
  // XDG_DATA_HOME counts only when it is an absolute path; a relative one is ignored.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
    return WithoutTrailingSlash(xdg) + "/kickdrive";
  return WithoutTrailingSlash(Home()) + "/.local/share/kickdrive";
}

bool DataFolder::Create(std::string& error) {
  const std::string path = Path();
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (!ec && std::filesystem::is_directory(path, ec)) return true;
  error = "cannot create the data folder " + path + ": " + (ec ? ec.message() : "it is not a folder");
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

void DataFolder::SetOverride(std::string folder) { Override() = std::move(folder); }
