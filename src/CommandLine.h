// The command line: every flag parsed and checked before anything starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  enum class Mode { Menu, Free, Level, Soccer };

  bool headless = false;
  Mode mode = Mode::Menu;
  int level = 0;  // 0: not given
  std::optional<bool> magnetBall;  // unset: the session default
  bool autopilot = false;
  std::optional<double> seconds;
  std::uint32_t seed = 1;
  std::string dataDir;
  bool noAds = false;
  std::string screenshot;
  /// The screen a run opens on: main, garage, modes, levels, or results (a won match's results).
  std::string screen;
  bool quiet = false;
  bool printProfile = false;  // print the stored profile as JSON and exit
  bool printPromo = false;    // print the stored promotion list as JSON and exit
  bool help = false;

  /// Parses argv[1..]; on bad input returns nothing and puts the reason in `error`.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};
