#include "platform/files/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
std::string& Override() {
  static std::string folder;
  return folder;
}

bool& ReadOnly() {
  static bool readOnly = false;
  return readOnly;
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

void DataFolder::SetOverride(std::string folder) { Override() = std::move(folder); }

void DataFolder::SetReadOnly(bool readOnly) { ReadOnly() = readOnly; }

bool DataFolder::readOnly() { return ReadOnly(); }
