// The session record: the values a fresh process starts with, and the reset
// that brings them back.
#include <gtest/gtest.h>

#include "state/MConstants.h"

namespace {
// The session values as this test program started, before any test could
// change them. These members are constant-initialised, so they hold their
// start values before any code of the program runs.
struct StartValues {
  int CurrentLevelNumber = MConstants::CurrentLevelNumber;
  MConstants::GAME_MODES CurrentGameMode = MConstants::CurrentGameMode;
  MConstants::SOCCER_MODE MagnetMode = MConstants::MagnetMode;
  bool flags[5] = {MConstants::isPlayerWin, MConstants::isTimeOver, MConstants::isGameOver, MConstants::isGameStart,
                   MConstants::freezMagnet};
};
const StartValues kAtStart;

TEST(MConstantsTest, AFreshProcessPlaysLevelFiveOfSoccerWithThePlainBall) {
  EXPECT_EQ(kAtStart.CurrentLevelNumber, 5);
  EXPECT_EQ(kAtStart.CurrentGameMode, MConstants::GAME_MODES::SOCCER_MODE);
  EXPECT_EQ(kAtStart.MagnetMode, MConstants::SOCCER_MODE::NON_MAGNET);
  for (bool flag : kAtStart.flags) EXPECT_FALSE(flag);
  EXPECT_EQ(MConstants::MaxLevelNumbers, 15);
  EXPECT_STREQ(MConstants::Initial::Env, "Stadium");
  EXPECT_EQ(std::string(MConstants::Initial::RATE_US).rfind("https://", 0), 0u);
}

TEST(MConstantsTest, ResetBringsBackEveryStartValue) {
  MConstants::CurrentLevelNumber = 12;
  MConstants::isPlayerWin = MConstants::isTimeOver = MConstants::isGameOver = MConstants::isGameStart =
      MConstants::freezMagnet = true;
  MConstants::Env_1 = MConstants::Env_2 = MConstants::Env_3 = MConstants::RATE_US = "changed";
  MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
  MConstants::MagnetMode = MConstants::SOCCER_MODE::MAGNET;
  MConstants::ResetToInitialValues();
  const StartValues now;
  EXPECT_EQ(now.CurrentLevelNumber, kAtStart.CurrentLevelNumber);
  EXPECT_EQ(now.CurrentGameMode, kAtStart.CurrentGameMode);
  EXPECT_EQ(now.MagnetMode, kAtStart.MagnetMode);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(now.flags[i], kAtStart.flags[i]) << i;
  for (const std::string* env : {&MConstants::Env_1, &MConstants::Env_2, &MConstants::Env_3})
    EXPECT_EQ(*env, MConstants::Initial::Env);
  EXPECT_EQ(MConstants::RATE_US, MConstants::Initial::RATE_US);
}

TEST(MConstantsTest, OnlyEnvironmentsOneToThreeNameAScene) {
  MConstants::ResetToInitialValues();
  for (int env : {1, 2, 3}) EXPECT_EQ(MConstants::SceneForEnvironment(env), "Stadium");
  for (int env : {0, 4, -1}) EXPECT_EQ(MConstants::SceneForEnvironment(env), "");
}
}  // namespace
