#include "platform/services/Application.h"

#include <cctype>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;
#endif

#include "platform/core/Debug.h"
#include "platform/core/JsonString.h"
#include "platform/core/Runtime.h"

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

/// http:// or https:// followed by something to open.
bool IsWebAddress(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://"})
    if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
  return false;
}

#ifdef __EMSCRIPTEN__
// In a new tab that gets no hold on the game's page (window.open then
// returns nothing to check).
EM_JS(int, OpenInNewTab, (const char* address), {
  if (typeof window == 'undefined') return 0;
  window.open(UTF8ToString(address), '_blank', 'noopener');
  return 1;
});

bool Open(std::string address) { return OpenInNewTab(address.c_str()) != 0; }
#else
bool Open(std::string address) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Debug::LogError("OpenURL: could not start xdg-open");
    return false;
  }
  // The opener may run for as long as the browser it starts; it is reaped
  // off the main loop so that the game never waits for it.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}
#endif
}  // namespace

bool Application::OpenURL(std::string_view url) {
  std::string address(url);
  if (!IsWebAddress(url)) {
    // The address comes from a file: quoted and escaped, so that no control
    // character of it reaches the terminal.
    std::string quoted;
    AppendJsonString(quoted, address);
    Debug::LogError("OpenURL: refused " + quoted + ": only http and https addresses are opened");
    return false;
  }
  return Open(address);
}

void Application::Quit() { Runtime::Get().RequestQuit(); }
