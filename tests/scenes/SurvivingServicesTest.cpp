// Every start creates the profile and the promotion list before the first
// scene, from the scene content's templates.
#include <gtest/gtest.h>

#include <filesystem>

#include "RuntimeFixture.h"
#include "menus/PromoDataController.h"
#include "platform/core/SceneManager.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"

namespace {
class SurvivingServicesTest : public RuntimeFixture {};

TEST_F(SurvivingServicesTest, ProfileAndPromotionListExistBeforeTheFirstSceneAndSurviveLoads) {
  RegisterScenes();
  CreateSurvivingServices();
  ASSERT_TRUE(PlayerDataController::Instance);
  ASSERT_TRUE(PromoDataController::Instance);
  EXPECT_TRUE(std::filesystem::exists(dataDir / "GameState.Gd"));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "Promodata.Gd"));

  const PlayerDataSerializeable& profile = PlayerDataController::Instance->playerData;
  ASSERT_EQ(profile.CarsList.size(), 5u);
  ASSERT_EQ(profile.envioronmentList.size(), 3u);
  EXPECT_EQ(profile.StarsList, std::vector<int>(15, 0));
  EXPECT_FALSE(profile.CarsList[0].isLocked) << "the first car is the player's from the start";
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(profile.envioronmentList[n - 1].ID, n);
  EXPECT_FALSE(profile.envioronmentList[0].isLocked);

  PromoDataController* promo = PromoDataController::Instance.get();
  ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
  Frames(1);
  EXPECT_EQ(PromoDataController::Instance.get(), promo);
  EXPECT_TRUE(PlayerDataController::Instance);
}
}  // namespace
