// One run of the game from the command line: the surviving services first,
// then the first scene, then the main loop until the player quits or the
// requested game time has passed. A headless run ends with one JSON summary
// line on standard output.
#pragma once

#include <optional>
#include <string>

#include "CommandLine.h"
#include "scenes/ReplayPlayback.h"
#include "scenes/ReplayViewer.h"

class InputSystem;

class RenderSystem;

class GameApp {
 public:
  explicit GameApp(CommandLine commandLine) : cl_(std::move(commandLine)) {}

  /// Runs the game; returns the process exit status.
  int Run();

  /// The summary line of a finished headless run.
  static std::string SummaryJson(int frames, double wallSeconds);

  /// Seeds the session, creates the surviving services and loads the first
  /// scene the flags ask for (Run does this before its main loop).
  void StartSession();

 private:
  /// --print-profile and --print-promo: the stored files as JSON.
  int PrintStoredFiles();
  /// --replay: reads the recording and checks it can be played; a line says why not.
  bool LoadReplay();
  int RunHeadless(double gameSeconds);
  /// Plays the replay's frames; prints the summary (and says so when it
  /// differs from the recorded one).
  int RunReplayHeadless();
  /// One displayed frame in a window: the game's, or the replay viewer's
  /// while it is up; then a WATCH REPLAY press starts the viewer.
  void DisplayFrame(double realSeconds);
  /// Opens the replay viewer on `playback`.
  void WatchReplay(ReplayPlayback playback);
  /// The main loop in a window (or offscreen for a screenshot), with measured
  /// frame times; nothing when no display answers and the demo should play.
  std::optional<int> RunWindowed();
  /// Keeps the window's fullscreen state and size in the settings for the next start.
  static void RememberWindow(const RenderSystem& render);
  /// Turns this run into the short headless demo match, saying why on stderr.
  void BecomeDemo(const std::string& reason);

  CommandLine cl_;
  std::optional<ReplayPlayback> replay_;
  std::optional<ReplayViewer> viewer_;
  InputSystem* input_ = nullptr;  // the session's, while it runs
};
