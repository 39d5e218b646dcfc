#include <gtest/gtest.h>

#include "state/MConstants.h"

TEST(MConstantsTest, FreshProcessPlaysLevelFiveOfSoccerWithThePlainBall) {
  MConstants::ResetToInitialValues();
  EXPECT_EQ(MConstants::CurrentLevelNumber, 5);
  EXPECT_EQ(MConstants::CurrentGameMode, MConstants::GAME_MODES::SOCCER_MODE);
  EXPECT_EQ(MConstants::MagnetMode, MConstants::SOCCER_MODE::NON_MAGNET);
  EXPECT_EQ(MConstants::MaxLevelNumbers, 15);
  EXPECT_FALSE(MConstants::isGameStart || MConstants::isGameOver || MConstants::isTimeOver ||
               MConstants::isPlayerWin || MConstants::freezMagnet);
}

TEST(MConstantsTest, OnlyEnvironmentsOneToThreeNameAScene) {
  MConstants::ResetToInitialValues();
  for (int env : {1, 2, 3}) EXPECT_EQ(MConstants::SceneForEnvironment(env), "Stadium");
  for (int env : {0, 4, -1}) EXPECT_EQ(MConstants::SceneForEnvironment(env), "");
}
