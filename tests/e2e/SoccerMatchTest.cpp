// Whole soccer matches played headless by the built-in driver: in both ball
// variants it scores on the first level and the match reaches its results.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ProcessRunner.h"

namespace {
/// One value of the summary line, as text ("" when the key is missing).
std::string Field(const std::string& summary, const std::string& key) {
  std::smatch match;
  const std::regex pattern("\"" + key + "\":\"?([^,\"}]*)");
  return std::regex_search(summary, match, pattern) ? match[1].str() : "";
}

TEST(SoccerMatchTest, TheDriverScoresOnTheFirstLevelAndTheMatchReachesItsResults) {
  for (const char* ball : {"magnet", "plain"}) {
    SCOPED_TRACE(ball);
    const ProcessResult run = RunKickdrive({"--headless", "--mode", "soccer", "--level", "1", "--ball", ball,
                                            "--autopilot", "--seconds", "300", "--seed", "7", "--quiet"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(Field(run.out, "player_score"), "") << run.out;
    EXPECT_GE(std::stoi(Field(run.out, "player_score")), 1) << run.out;
    const std::string outcome = Field(run.out, "outcome");
    EXPECT_TRUE(outcome == "won" || outcome == "lost") << run.out;
    EXPECT_LT(std::stod(Field(run.out, "game_time")), 300.0) << "ended at the results, not by the clock";
  }
}
}  // namespace
