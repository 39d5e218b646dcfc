// The match clock. Once the start countdown has declared the match started
// it counts playing time in game steps until the match is over; in a timed
// mission it counts the limit down and ends the match when it runs out (a
// win for a survival mission, otherwise a loss or, in soccer, the result of
// the score). It shows the clock on the HUD, turns the time into 1 to 3
// stars and keeps the profile's best time.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "match/Level.h"
#include "platform/ui/Text.h"

class Timer final : public Component {
 public:
  /// Resets the match flags before the countdown's start can set them.
  static constexpr int executionOrder = -10;

  static inline Handle<Timer> Instance;

  /// The clock on the HUD.
  Handle<Text> timerLabel;

  /// The match clock starts again from 0 (a revive).
  void resetTime();
  /// 3 with at least 30 % of the current level's time limit left, 2 with at
  /// least 15 %, else 1 (and 1 for a level without a limit).
  int getStars() const;
  /// The longest match time that reached a results screen, as the clock shows it.
  std::string getTime();

  /// Stars for a match of `playingTime` seconds against `timeLimit` seconds.
  static int StarsFor(float timeLimit, float playingTime);
  /// "mm : ss", minutes and seconds truncated, at least two digits each.
  static std::string FormatClock(float seconds);
  /// Playing time of the match, seconds.
  float playingTime() const { return time; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void TimeOut(const Level& level);
  void ShowClock();

  Handle<Level> level_;
  float time = 0.0f;
  float tempTime = 0.0f;
  long steps_ = 0;  // game steps played; `time` is this many step lengths
  int shownSeconds_ = -1;  // the whole seconds on the label, to rewrite it only when they change
};
