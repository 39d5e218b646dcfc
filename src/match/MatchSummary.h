// The one-line JSON summary of a match as it stands, which a headless run
// prints at its end and a recording keeps to compare its replays with.
#pragma once

#include <string>

class MatchSummary {
 public:
  /// `frames` run and `wallSeconds` taken; the match decided once its results show.
  static std::string Json(int frames, double wallSeconds);
  /// The summary without its "wall_time", the one value that differs between two runs of a match.
  static std::string WithoutWallTime(const std::string& json);
};
