// Who plays a match besides the player's input: decided once per session
// from the command line (or, for a replay, taken from the recording).
#pragma once

struct MatchSeat {
  /// A built-in driver drives the player's car.
  bool autopilot = false;
  /// The mission panel's START is pressed half a second in, as a player would.
  bool startsItself = false;
};
