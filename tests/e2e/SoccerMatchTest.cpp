// Whole soccer matches played headless by the built-in driver: in both ball
// variants it scores on the first level, the match reaches its results, and
// the profile on disk holds what the results screen paid for the match.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TempDir.h"

namespace {
/// One value of the summary line, as text ("" when the key is missing).
std::string Field(const std::string& summary, const std::string& key) {
  std::smatch match;
  const std::regex pattern("\"" + key + "\":\"?([^,\"}]*)");
  return std::regex_search(summary, match, pattern) ? match[1].str() : "";
}

int ProfileNumber(const std::string& profile, const std::string& key) {
  const std::string number = Field(profile, key);
  return number.empty() ? -1 : std::stoi(number);
}

TEST(SoccerMatchTest, TheDriverScoresOnTheFirstLevelAndTheMatchIsPaidOut) {
  for (const char* ball : {"magnet", "plain"}) {
    SCOPED_TRACE(ball);
    TempDir data;
    const std::vector<std::string> env{"KICKDRIVE_DATA_DIR=" + data.path()};
    const ProcessResult run = RunKickdrive({"--headless", "--mode", "soccer", "--level", "1", "--ball", ball,
                                            "--autopilot", "--seconds", "300", "--seed", "7", "--quiet"},
                                           env);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(Field(run.out, "player_score"), "") << run.out;
    EXPECT_GE(std::stoi(Field(run.out, "player_score")), 1) << run.out;
    const std::string outcome = Field(run.out, "outcome");
    EXPECT_TRUE(outcome == "won" || outcome == "lost") << run.out;
    EXPECT_LT(std::stod(Field(run.out, "game_time")), 300.0) << "ended at the results, not by the clock";

    // A fresh profile holds 500 gold, 1000 cash and no experience; every match
    // pays 500 to 999 cash and 200 to 299 experience, a win 100 to 149 gold.
    const ProcessResult profile = RunKickdrive({"--print-profile"}, env);
    ASSERT_EQ(profile.status, 0) << profile.err;
    const int gold = ProfileNumber(profile.out, "PlayerGold") - 500;
    if (outcome == "won") {
      EXPECT_GE(gold, 100) << profile.out;
      EXPECT_LE(gold, 149) << profile.out;
    } else {
      EXPECT_EQ(gold, 0) << profile.out;
    }
    const int cash = ProfileNumber(profile.out, "PlayerCash") - 1000;
    EXPECT_GE(cash, 500);
    EXPECT_LE(cash, 999);
    const int experience = ProfileNumber(profile.out, "xpoints");
    EXPECT_GE(experience, 200);
    EXPECT_LE(experience, 299);
  }
}
}  // namespace
