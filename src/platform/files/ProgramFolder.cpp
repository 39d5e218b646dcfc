/*
 * Locates content files relative to the running program, trying the build tree's layout before the
 * installed one.
 */
#include "platform/files/ProgramFolder.h"

#include <filesystem>
#include <system_error>

std::string ProgramFolder::ContentPath(const std::string& file) {
  const std::filesystem::path folder(Path());
  const std::filesystem::path beside = folder / "data" / file;
  const std::filesystem::path installed = folder.parent_path() / "share" / "kickdrive" / file;
  std::error_code error;
  // The error_code overloads report a failed lookup as false instead of throwing. When neither
  // file exists, the path in data/ is returned, so callers must still handle a missing file.
  if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error)) return installed.string();
  return beside.string();
}

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

namespace {
EM_JS(char*, ScriptFolder, (), { return allocateUTF8(ENVIRONMENT_IS_NODE ? __dirname : '/'); });
}  // namespace

std::string ProgramFolder::Path() {
  char* folder = ScriptFolder();
  // Copied first, because the string from allocateUTF8 is freed below.
  std::string path = folder;
  std::free(folder);
  return path;
}
#else
std::string ProgramFolder::Path() {
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::current_path(error) : binary.parent_path()).string();
}
#endif
