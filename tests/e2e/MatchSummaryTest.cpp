// The headless summary reports the match as it stands: no outcome while it
// runs, then the decided outcome with the scores and kills of that moment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameApp.h"
#include "ProcessRunner.h"
#include "match/MatchStateFixture.h"

namespace {
class MatchSummaryTest : public MatchStateFixture {
 protected:
  static bool Has(const std::string& summary, const std::string& part) {
    return summary.find(part) != std::string::npos;
  }
};

TEST_F(MatchSummaryTest, AWonSoccerMatchReportsItsScoreAndKills) {
  BuildMatch(Mode::SOCCER_MODE, 5, [](Level& l) { l.minimumGoals = 2; });
  hud->opponentScore = 1;
  hud->EnemyKilled();
  hud->EnemyKilled();
  hud->playerScore = 1;
  hud->refreshGoalScore();
  Steps(5);
  std::string summary = GameApp::SummaryJson(1, 0.0);
  EXPECT_TRUE(Has(summary, "\"outcome\":\"none\"")) << summary;
  EXPECT_TRUE(Has(summary, "\"kills\":2")) << summary;
  hud->playerScore = 2;
  hud->refreshGoalScore();
  Steps(1);
  summary = GameApp::SummaryJson(1, 0.0);
  EXPECT_TRUE(Has(summary, "\"outcome\":\"won\",\"player_score\":2,\"opponent_score\":1,\"kills\":2")) << summary;
}

TEST_F(MatchSummaryTest, ALostMissionReportsALoss) {
  MConstants::isPlayerWin = true;  // the previous match was won
  BuildMatch(Mode::LEVEL, 5);
  hud->doDamage(100);
  Steps(151);
  EXPECT_TRUE(Has(GameApp::SummaryJson(1, 0.0), "\"outcome\":\"lost\"")) << GameApp::SummaryJson(1, 0.0);
}
TEST(HeadlessMatchTest, ARunEndsWhenTheMatchReachesItsResults) {
  struct Case {
    std::vector<std::string> args;
    std::vector<const char*> summary;  // the parts of the line that tell the match's end
  };
  const Case cases[] = {
      // A survival mission of 60 s: survived, the run ends there and then
      // (the built-in driver's missiles may have destroyed a hunter on the way).
      {{"--mode", "level", "--level", "5"}, {"\"outcome\":\"won\",\"player_score\":0,\"opponent_score\":0,", "\"game_time\":60.000"}},
      // Soccer level 1 asks for one goal: the driver closes the tutorial
      // after the countdown, carries the magnet ball in from the kick-off,
      // and the run ends when the replay is over and the win is shown.
      {{"--mode", "soccer", "--level", "1"},
       {"\"ball\":\"magnet\",\"outcome\":\"won\",\"player_score\":1,\"opponent_score\":0,", "\"game_time\":22.317"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--headless", "--autopilot", "--seconds", "300", "--quiet"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult r = RunKickdrive(args);
    SCOPED_TRACE(r.out + r.err);
    EXPECT_EQ(r.status, 0);
    for (const char* part : c.summary) EXPECT_NE(r.out.find(part), std::string::npos) << part;
  }
}

TEST(HeadlessMatchTest, TheSummaryNamesWhatWasPlayed) {
  struct Case {
    std::vector<std::string> args;
    const char* played;
  } cases[] = {
      {{"--mode", "free", "--ball", "magnet"}, R"("mode":"free","level":null,"ball":"magnet",)"},
      {{"--mode", "level", "--level", "3"}, R"("mode":"level","level":3,"ball":null,)"},
      {{"--mode", "soccer", "--level", "2", "--ball", "plain"}, R"("mode":"soccer","level":2,"ball":"plain",)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--headless", "--quiet", "--seconds", "0.2"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult r = RunKickdrive(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(std::string("{") + c.played, 0), 0u) << r.out;
  }
}
}  // namespace
