// Everything besides the player's input that decides how a match plays: the
// random generator and the clocks as they stood when its scene was built,
// the mode, level and ball (and the ball the mission panel presses for the
// command line), who drove (the built-in driver, or a start pressed by the
// game itself), the handling and steering settings, whether adverts fill and
// when the last full-screen one closed, the screen and interface size the
// on-screen controls were laid out on, and the profile (the car, its
// upgrade steps, the rank the rivals scale with). A
// recording keeps it as named texts in its header; a replay puts it back
// before the match scene is built again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/MatchSeat.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/files/ReplayFile.h"
#include "state/MConstants.h"
#include "state/PlayerDataSerializeable.h"

struct MatchSetup {
  Random::State random;
  Runtime::Clock clock;
  MConstants::GAME_MODES mode = MConstants::GAME_MODES::SOCCER_MODE;
  int level = 1;
  MConstants::SOCCER_MODE ball = MConstants::SOCCER_MODE::NON_MAGNET;
  MatchSeat seat;
  int handlingPreset = 0;
  bool tiltSteering = false;
  bool wheelSteering = false;
  bool advertsFill = true;
  /// When the last full-screen advert closed (the cap on the next one counts from it).
  double lastAdvertEnd = 0.0;
  int screenWidth = 0, screenHeight = 0;
  /// The HUD's and menus' size setting: where the on-screen controls were.
  float interfaceScale = 1.0f;
  /// The ball button the mission panel presses as it opens (the command
  /// line's --ball): -1 none, 0 magnet, 1 plain.
  int ballPressedOnOpen = -1;
  /// The profile as the match read it; empty when there was none.
  std::vector<std::uint8_t> profile;

  /// The set-up of the match whose scene is about to be built.
  static MatchSetup Capture(MatchSeat seat);
  /// Puts the session back as the set-up says (not the seat, which the
  /// scene builder takes, nor the profile: see ApplyProfile).
  void Apply() const;
  /// The recorded profile into the live one, in memory only.
  void ApplyProfile() const;

  ReplayRecord::Values ToValues() const;
  /// The set-up in `values`; false with `error` naming the value that is
  /// missing or wrong.
  static bool FromValues(const ReplayRecord::Values& values, MatchSetup& out, std::string& error);

  /// "soccer level 5, plain ball, Rookie (2 upgrade steps), autopilot": for log lines.
  std::string Description() const;
};
