// The match clock: when it runs, what it shows, how timed missions end and
// how the time turns into stars and the best time.
#include <gtest/gtest.h>

#include "MatchStateFixture.h"
#include "match/ReadyToGO.h"
#include "state/PlayerDataController.h"

namespace {
class TimerTest : public MatchStateFixture {};

TEST(TimerClockText, ShowsWholeMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* shown;
  };
  for (const Case c : {Case{0, "00 : 00"}, Case{59.9f, "00 : 59"}, Case{60, "01 : 00"}, Case{61.5f, "01 : 01"},
                       Case{3600, "60 : 00"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(Timer::FormatClock(c.seconds), c.shown);
  }
}

TEST(TimerStars, FollowTheShareOfTheTimeLimitLeft) {
  struct Case {
    float limit, played;
    int stars;
  };
  const Case cases[] = {
      {100, 70, 3},    // exactly 30 % left
      {100, 85, 2},    // exactly 15 %
      {100, 85.1f, 1}, // 14.9 %
      {60, 10, 3}, {60, 80, 1},
      {0, 12, 1},      // no time limit: one star, not a division by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.limit) + " / " + std::to_string(c.played));
    EXPECT_EQ(Timer::StarsFor(c.limit, c.played), c.stars);
  }
}

TEST_F(TimerTest, CountsPlayingTimeOnlyOnceTheMatchHasStarted) {
  BuildMatch(Mode::SOCCER_MODE, 5);
  Steps(50);
  EXPECT_FLOAT_EQ(timer->playingTime(), 0.0f);
  StartClock();
  Steps(100);
  EXPECT_NEAR(timer->playingTime(), 2.0f, 1e-3f);
  EXPECT_EQ(timer->timerLabel->text, "00 : 02");
  MConstants::isGameOver = true;
  Steps(50);
  EXPECT_NEAR(timer->playingTime(), 2.0f, 1e-3f) << "stopped when the match is over";
}

TEST_F(TimerTest, ATimedMissionCountsDownAndEndsOnTheStepThatReachesZero) {
  BuildMatch(Mode::LEVEL, 5, [](Level& l) {
    l.isTimedMission = true;
    l.time = 2.0f;
  });
  EXPECT_EQ(timer->timerLabel->text, "00 : 02") << "the full time before the start";
  StartClock();
  Steps(50);
  EXPECT_EQ(timer->timerLabel->text, "00 : 01");
  Steps(49);
  EXPECT_FALSE(ResultsShown());
  Steps(1);
  EXPECT_TRUE(ResultsShown());
  EXPECT_EQ(timer->timerLabel->text, "00 : 00");
  EXPECT_TRUE(MConstants::isTimeOver);
}

TEST_F(TimerTest, StarsUseTheCurrentLevelsTimeLimit) {
  BuildMatch(Mode::SOCCER_MODE, 5, [](Level& l) { l.time = 10.0f; });
  manager->Levels[4]->time = 1000.0f;  // the level-mode list's entry is not the one played
  StartClock();
  Steps(400);  // 8 s of 10: 20 % left
  EXPECT_EQ(timer->getStars(), 2);
}

TEST_F(TimerTest, AReviveRestartsTheClock) {
  BuildMatch(Mode::LEVEL, 5);
  StartClock();
  Steps(100);
  hud->Revive();
  EXPECT_FLOAT_EQ(timer->playingTime(), 0.0f);
  EXPECT_FALSE(MConstants::isTimeOver);
}

TEST_F(TimerTest, TheBestTimeKeepsTheLongestMatch) {
  PlayerDataController& profile = GameObject::Create("Profile").AddComponent<PlayerDataController>();
  profile.playerData.BestTime = 90.0f;
  BuildMatch(Mode::LEVEL, 5);
  StartClock();
  Steps(100);
  EXPECT_EQ(timer->getTime(), "01 : 30") << "a shorter match keeps the stored best";
  profile.playerData.BestTime = 1.0f;
  EXPECT_EQ(timer->getTime(), "00 : 02");
  EXPECT_NEAR(profile.playerData.BestTime, 2.0f, 1e-3f);
}

TEST_F(TimerTest, InLevelModeAboveLevelOneTheClockRunsFromTheStart) {
  MConstants::isGameStart = true;  // left over from an earlier match
  MConstants::CurrentGameMode = Mode::LEVEL;
  MConstants::CurrentLevelNumber = 4;
  Runtime::Get().BeginBatch();
  BuildScene();
  // The countdown is created before the clock, as scene content may be.
  GameObject::Create("Countdown").AddComponent<ReadyToGO>();
  Timer& clock = GameObject::Create("Clock").AddComponent<Timer>();
  Runtime::Get().EndBatch();
  Frames(1);
  EXPECT_TRUE(MConstants::isGameStart) << "the clock's reset ran before the countdown's start";
  Steps(50);
  EXPECT_NEAR(clock.playingTime(), 1.0f, 0.03f);
}
}  // namespace
