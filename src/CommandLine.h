// The command line: every flag parsed and checked before anything starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  /// Menu: no --mode given; the main menu in a window, and headless the
  /// match a fresh process starts with.
  enum class Mode { Menu, Free, Level, Soccer };
  /// Bounds of each side of --size, in pixels.
  static constexpr int kMinSide = 64;  // the smallest desktop icon
  static constexpr int kMaxSide = 8192;

  bool headless = false;
  Mode mode = Mode::Menu;
  int level = 0;  // 0: not given
  std::optional<bool> magnetBall;  // unset: the session default
  bool autopilot = false;
  std::optional<double> seconds;
  /// Unset: 1 for headless runs and screenshots, so that they repeat; a new
  /// seed each time for play in a window, so that the weather and the
  /// opponents' choices vary from session to session.
  std::optional<std::uint32_t> seed;
  std::string dataDir;
  bool noAds = false;
  std::string screenshot;
  int width = 1280;  // --size: the window and the offscreen surface
  int height = 720;
  bool sizeGiven = false;  // else a window opens as the settings last left it
  /// The screen a run opens on: main, garage, modes, levels, or results (a won match's results).
  std::string screen;
  /// --record: the match's replay is also written here.
  std::string record;
  /// --replay: plays this recording back instead of a new match.
  std::string replay;
  /// --telemetry: the match's series as CSV.
  std::string telemetry;
  bool quiet = false;
  bool printProfile = false;  // print the stored profile as JSON and exit
  bool printPromo = false;    // print the stored promotion list as JSON and exit
  bool help = false;

  /// --screen names one of the menus (not the results of a match).
  bool opensMenu() const { return !screen.empty() && screen != "results"; }
  /// The run only makes a picture, or shows a results screen no match earned:
  /// it must not change the player's files.
  bool onlyPictures() const { return !screenshot.empty() || screen == "results"; }

  /// Parses argv[1..]; on bad input returns nothing and puts the reason in `error`.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};
