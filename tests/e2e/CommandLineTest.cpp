// The command line, in-process for parsing and as a real process for the
// exit status and the summary line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>

#include "CommandLine.h"
#include "GameApp.h"
#include "ProcessRunner.h"
#include "RuntimeFixture.h"
#include "platform/core/SceneManager.h"
#include "scenes/Scenes.h"
#include "menus/MainMenuManager.h"
#include "state/MConstants.h"

namespace {
// The words go to Parse in one call, each value as the word after its flag. A refusal would leave
// cl empty and the reason in error, which is why the assertion prints it.
TEST(CommandLineTest, ParsesEveryFlag) {
  std::string error;
  auto cl = CommandLine::Parse({"--headless", "--mode", "level", "--level", "7", "--ball", "magnet", "--autopilot",
                                "--seconds", "2.5", "--seed", "42", "--data-dir", "/tmp/x", "--no-ads", "--quiet", "--print-profile", "--print-promo",
                                "--screen", "results"},
                               error);
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->headless && cl->autopilot && cl->noAds && cl->quiet && cl->printProfile && cl->printPromo);
  EXPECT_EQ(cl->mode, CommandLine::Mode::Level);
  EXPECT_EQ(cl->level, 7);
  EXPECT_EQ(cl->magnetBall, true);
  EXPECT_DOUBLE_EQ(*cl->seconds, 2.5);
  // value_or makes a seed that was never stored compare as 0 and fail here, instead of reading an
  // empty optional.
  EXPECT_EQ(cl->seed.value_or(0), 42u);
  EXPECT_EQ(cl->dataDir, "/tmp/x");
  // The results screen is accepted together with --headless, while the refusal table below turns
  // garage down with the same flag because it shows a menu.
  EXPECT_EQ(cl->screen, "results");
  // No --size was given, so 1280 by 720 are the defaults.
  EXPECT_EQ(cl->width, 1280);
  EXPECT_EQ(cl->height, 720);
}

TEST(CommandLineTest, AValueMayFollowAnEqualsSign) {
  std::string error;
  // Both spellings may be mixed in one command line. Only the first equals sign splits flag from
  // value, so --data-dir=/tmp/a=b keeps /tmp/a=b whole, and .5 is a valid number without a leading
  // digit.
  auto cl = CommandLine::Parse({"--mode=free", "--seconds=.5", "--size=720x1280", "--data-dir=/tmp/a=b", "--level", "3"},
                               error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->mode, CommandLine::Mode::Free);
  EXPECT_DOUBLE_EQ(*cl->seconds, 0.5);
  EXPECT_EQ(cl->width, 720);
  EXPECT_EQ(cl->height, 1280);
  EXPECT_EQ(cl->dataDir, "/tmp/a=b");
  EXPECT_EQ(cl->level, 3);
}

TEST(CommandLineTest, RefusesBadInputWithAReason) {
  // Numbers must be written in plain decimal: 1e1 is only 10 and 0x10 only 16, yet both are
  // refused for their notation, as are signs, nan and inf. Levels 0 and 16 lie just outside the
  // range, and the seed 99999999999 does not fit in 32 bits. The last three rows combine flags
  // that are valid alone but contradict each other.
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"--bogus"}, "unknown option"},
      {{"--mode"}, "needs a value"},
      {{"--mode", "race"}, "--mode must be"},
      {{"--level", "0"}, "--level must be"},
      {{"--level", "16"}, "--level must be"},
      {{"--level", "3x"}, "--level must be"},
      {{"--ball", "square"}, "--ball must be"},
      {{"--seconds", "-1"}, "--seconds must be"},
      {{"--seconds", "nan"}, "--seconds must be"},
      {{"--seconds", "1e9"}, "--seconds must be"},
      {{"--seconds", "0x10"}, "--seconds must be"},
      {{"--seconds", "1e1"}, "--seconds must be"},
      {{"--seconds", "inf"}, "--seconds must be"},
      {{"--seconds", "+2"}, "--seconds must be"},
      {{"--seconds", "."}, "--seconds must be"},
      {{"--level", "0x5"}, "--level must be"},
      {{"--level", "+5"}, "--level must be"},
      {{"--size", "800"}, "--size must be"},
      {{"--screen", "shop"}, "--screen must be"},
      {{"--size", "63x600"}, "--size must be"},
      {{"--size", "800x0x600"}, "--size must be"},
      {{"--size=800X600"}, "--size must be"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--seed", "-3"}, "--seed must be"},
      {{"--seed", "99999999999"}, "--seed must be"},
      {{"--data-dir", ""}, "needs a folder"},
      {{"--headless", "--screenshot", "a.png"}, "cannot be combined"},
      {{"--headless", "--screen", "garage"}, "--screen garage shows a menu"},
      {{"--screen", "levels", "--mode", "free"}, "free driving has none"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args[0];
    // Only a fragment of the message is compared, so the wording around it may change without
    // breaking the table.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(CommandLineTest, BadFlagPrintsUsageAndExitsWithTwo) {
  ProcessResult r = RunKickdrive({"--level", "99"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("usage: kickdrive"), std::string::npos);
  // Standard output stays empty on a refusal, so a script that reads the summary from there never
  // takes the usage text for a result.
  EXPECT_TRUE(r.out.empty());
}

TEST(CommandLineTest, HeadlessRunPrintsARepeatableSummary) {
  std::vector<std::string> args{"--headless", "--quiet", "--mode", "soccer", "--seconds", "1.5", "--seed", "7"};
  ProcessResult first = RunKickdrive(args);
  ProcessResult second = RunKickdrive(args);
  ASSERT_EQ(first.status, 0) << first.err;
  // The raw strings need the re delimiter because the pattern itself contains a closing
  // parenthesis followed by a quote, after the outcome group, which would end a plain raw string.
  // Level 5 and the magnet ball are what soccer gets without --level and --ball, and 1.5 seconds
  // at 60 frames a second make the 90 frames.
  std::regex summary(
      R"re(\{"mode":"soccer","level":5,"ball":"magnet","outcome":"(won|lost|none)","player_score":\d+,)re"
      R"re("opponent_score":\d+,"kills":\d+,"game_time":1\.5\d*,"frames":90,"wall_time":[0-9.]+\}\n)re");
  // regex_match must consume the whole output, so any extra line on standard output fails the
  // test, even with --quiet working otherwise.
  EXPECT_TRUE(std::regex_match(first.out, summary)) << first.out;
  // The wall time differs from run to run and is the last field, so cutting the line at its key
  // leaves just the part that the seed must repeat.
  auto withoutWallTime = [](const std::string& s) { return s.substr(0, s.find("\"wall_time\"")); };
  EXPECT_EQ(withoutWallTime(first.out), withoutWallTime(second.out));
}

TEST(CommandLineTest, WithoutADisplayPlaysAHeadlessDemo) {
  struct Case {
    std::vector<std::string> env;
    const char* says;
  } cases[] = {
      {{"DISPLAY=", "WAYLAND_DISPLAY="}, "kickdrive: no display (DISPLAY and WAYLAND_DISPLAY are unset)"},
      // A display named in the environment that no server answers for.
      {{"DISPLAY=:97", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}, "kickdrive: no display answers at DISPLAY=:97"},
  };
  // Neither case passes --headless: the game falls back by itself, says why on standard error and
  // still exits with 0. An empty variable counts as unset.
  for (const Case& c : cases) {
    ProcessResult r = RunKickdrive({"--quiet", "--seconds", "0.5"}, c.env);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("playing a short headless demo match"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\"mode\":\"soccer\",\"level\":5"), std::string::npos) << r.out;
  }
}

TEST(CommandLineTest, AScreenshotThatCannotBeWrittenSaysWhy) {
  ProcessResult r = RunKickdrive({"--quiet", "--screenshot", "/nonexistent-folder/shot.png", "--size", "320x240"},
                                 {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  // A failure while running gives status 1, while a command line that cannot be parsed gives 2.
  // The run reaches the write with no display set, so taking a screenshot does not depend on one.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write the screenshot to '/nonexistent-folder/shot.png': No such file or directory"),
            std::string::npos)
      << r.err;
}

class GameAppTest : public RuntimeFixture {
 protected:
  // The mode, level and ball are static in MConstants and outlive the fixture, so they are put
  // back here or the next test would start from them.
  void TearDown() override {
    MConstants::ResetToInitialValues();
    RuntimeFixture::TearDown();
  }
};

TEST_F(GameAppTest, AHeadlessRunWithoutAModePlaysTheMatchAFreshProcessStartsWith) {
  std::string error;
  auto cl = CommandLine::Parse({"--headless"}, error);
  ASSERT_TRUE(cl) << error;
  // The GameApp is a temporary that is gone after this statement. The frames and the static
  // SummaryJson below work on the runtime and the static match state it set up.
  GameApp(*cl).StartSession();
  Frames(2);  // the mission panel opens
  EXPECT_EQ(SceneManager::activeSceneName(), SceneNames::Stadium);
  // rfind with position 0 looks only at the start of the string, so this is a starts-with check.
  EXPECT_EQ(GameApp::SummaryJson(0, 0).rfind("{\"mode\":\"soccer\",\"level\":5,\"ball\":\"magnet\"", 0), 0u);
}

TEST_F(GameAppTest, TheLevelsScreenShowsTheGridOfTheModeAskedFor) {
  struct Case {
    std::vector<std::string> flags;
    MConstants::GAME_MODES grid;
  } cases[] = {
      {{"--screen", "levels", "--mode", "level"}, MConstants::GAME_MODES::LEVEL},
      {{"--screen", "levels", "--mode", "soccer"}, MConstants::GAME_MODES::SOCCER_MODE},
      {{"--screen", "levels"}, MConstants::GAME_MODES::SOCCER_MODE},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so the scene of the previous case is cleared before the next
    // session starts.
    Runtime::Get().Reset();
    std::string error;
    auto cl = CommandLine::Parse(c.flags, error);
    ASSERT_TRUE(cl) << error;
    GameApp(*cl).StartSession();
    Frames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), SceneNames::UIScene) << "a menu, not a match";
    ASSERT_TRUE(MainMenuManager::Instance);
    EXPECT_TRUE(MainMenuManager::Instance->menusList[static_cast<int>(MenuNames::ENVIORNMENT_SELECTION)]->activeSelf());
    EXPECT_EQ(MConstants::CurrentGameMode, c.grid) << c.flags.back();
  }
}

TEST_F(GameAppTest, EveryMatchOpensOnTheMagnetBallAndTheBallFlagPressesThePanelsButton) {
  struct Case {
    std::vector<std::string> flags;
    MConstants::SOCCER_MODE sessionBall;  // what an earlier match of the session played
    const char* played;
  } cases[] = {
      {{"--headless", "--mode", "soccer"}, MConstants::SOCCER_MODE::NON_MAGNET, "magnet"},
      {{"--headless", "--mode", "soccer", "--ball", "plain"}, MConstants::SOCCER_MODE::MAGNET, "plain"},
      {{"--headless", "--mode", "soccer", "--ball", "magnet"}, MConstants::SOCCER_MODE::NON_MAGNET, "magnet"},
      {{"--headless", "--mode", "free", "--ball", "plain"}, MConstants::SOCCER_MODE::MAGNET, "plain"},
  };
  for (const Case& c : cases) {
    Runtime::Get().Reset();
    // Each row sets the opposite of the ball it expects, so a session start that left the old
    // value alone would fail in every case. It has to be set before StartSession, which the
    // summary then reflects.
    MConstants::MagnetMode = c.sessionBall;
    std::string error;
    auto cl = CommandLine::Parse(c.flags, error);
    ASSERT_TRUE(cl) << error;
    GameApp(*cl).StartSession();
    Frames(2);
    const std::string summary = GameApp::SummaryJson(0, 0);
    EXPECT_NE(summary.find(std::string("\"ball\":\"") + c.played + "\""), std::string::npos) << c.flags.back() << summary;
    // The press is used up: the next match (a retry) opens on the magnet ball again.
    SceneManager::LoadSceneNow(SceneNames::Stadium);
    Frames(2);
    // The rows with --ball plain carry the weight here: they have just played plain, and the
    // reload without a new press must bring MagnetMode back to MAGNET.
    EXPECT_EQ(MConstants::MagnetMode, MConstants::SOCCER_MODE::MAGNET) << c.flags.back();
  }
}
}  // namespace
