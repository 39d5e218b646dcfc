// Records every match of the session: when a match scene is about to be
// built it takes the set-up and starts a tape on the input path; after every
// frame it samples the match's series; when the results show, the scene is
// left or the run ends, it closes the recording with the match's summary and
// marks and keeps it as the last match in the data folder (written
// atomically, like the saves), and in the file --record names. Nothing is
// recorded while a replay plays (SetSuspended).
#pragma once

#include <optional>
#include <string>

#include "match/MatchSetup.h"
#include "match/MatchTelemetry.h"
#include "platform/files/ReplayFile.h"

class InputSystem;

class MatchRecorder {
 public:
  static constexpr const char* kLastMatchFile = "/LastMatch.kdreplay";
  /// The version of the game that recorded a file, kept in its header.
  static constexpr const char* kGameVersion = "kickdrive 1.0";
  /// The result values a recording ends with.
  static constexpr const char* kSummaryValue = "summary";
  static constexpr const char* kMarksValue = "marks";

  /// Where the last match is kept.
  static std::string LastMatchPath();

  /// Records the matches from now on through `input`; each one also into
  /// `recordPath` and its series into `telemetryPath` when they are not empty.
  static void Arm(InputSystem& input, std::string recordPath = {}, std::string telemetryPath = {});
  /// Ends any recording without keeping it, and records nothing more.
  static void Disarm();
  static bool armed();
  /// While suspended (a replay plays) matches are not recorded.
  static void SetSuspended(bool suspended);

  /// A match scene is about to be built for `seat`: ends the recording of
  /// the one before and starts a new one.
  static void MatchStarting(MatchSeat seat);
  /// After every frame: samples the series; ends the recording once the
  /// results show or the match's scene has gone.
  static void AfterFrame();
  /// Ends the recording now (the run ends); false when a file --record or
  /// --telemetry named could not be written (a line says why).
  static bool Finish();

  /// The match recorded last (finished), if any.
  static const std::optional<ReplayRecord>& lastMatch();
};
