// Stands in for xdg-open: a script of that name put first on PATH that
// records the arguments it was started with, one per line after their count.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"

class FakeOpener {
 public:
  FakeOpener() {
    std::filesystem::path script = folder_ / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\n"
                             "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \""
                          << record_.string() << ".part\"\n"
                          << "mv \"" << record_.string() << ".part\" \"" << record_.string() << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", (folder_.path() + ":" + oldPath_).c_str(), 1);
  }
  ~FakeOpener() { setenv("PATH", oldPath_.c_str(), 1); }

  /// The arguments of the next start, or nothing if none came within 5 s.
  std::optional<std::vector<std::string>> WaitForStart() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(record_)) {
      if (std::chrono::steady_clock::now() > until) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(record_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    std::filesystem::remove(record_);
    if (lines.empty()) return std::vector<std::string>{};
    return std::vector<std::string>(lines.begin() + 1, lines.end());
  }

 private:
  TempDir folder_;
  std::filesystem::path record_ = folder_ / "started";
  std::string oldPath_;
};
