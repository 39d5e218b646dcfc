// Every start creates the surviving services before the first scene: the
// profile and the promotion list from the scene content's templates, the
// advert service and the analytics entry point; all of them outlive loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RuntimeFixture.h"
#include "menus/GoogleAllAds.h"
#include "menus/PromoDataController.h"
#include "menus/QuarnAnalyticsScript.h"
#include "platform/core/SceneManager.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FolderLock.h"
#include "platform/services/BannerView.h"
#include "platform/services/MobileAds.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"

namespace {
// Drives the start-up sequence by hand against a temporary data folder: register the scenes,
// create the surviving services, then load a scene and run frames. The checks go through the
// services' static instances, the files in that folder and the objects found in the loaded scene.
// The order matters, because the services have to exist before the first load for the tests to
// show that they outlast it. One test claims the folder lock first, to see the same start without
// saving.
class SurvivingServicesTest : public RuntimeFixture {
 protected:
  void TearDown() override {
    // The advert state is static, so without this it would carry over into the next test.
    MobileAds::Reset();
    RuntimeFixture::TearDown();
  }
};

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
  // IDs count from 1 while the list counts from 0: n = 1 checks that entry 0 has ID 1.
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(profile.envioronmentList[n - 1].ID, n);
  EXPECT_FALSE(profile.envioronmentList[0].isLocked);

  // Kept as a raw pointer so that the check after the load proves it is the same object, not a new
  // one created in its place.
  PromoDataController* promo = PromoDataController::Instance.get();
  ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
  Frames(1);
  EXPECT_EQ(PromoDataController::Instance.get(), promo);
  EXPECT_TRUE(PlayerDataController::Instance);
}

TEST_F(SurvivingServicesTest, AGameOnAFolderAnotherHoldsSaysSoOnEveryScreenAndSavesNothing) {
  FolderLock otherGame;
  std::string why;
  // The other lock must be held before Hold runs, and both before the services are created, since
  // creating them on a free folder writes GameState.Gd.
  ASSERT_EQ(otherGame.TryAcquire(dataDir.path(), why), FolderLock::Result::Held) << why;
  ASSERT_EQ(DataFolder::Hold(why), DataFolder::Claim::HeldElsewhere);
  RegisterScenes();
  CreateSurvivingServices();
  EXPECT_FALSE(std::filesystem::exists(dataDir / "GameState.Gd"));
  for (const char* scene : {SceneNames::UIScene, SceneNames::Stadium}) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    Frames(1);
    const GameObject* notice = GameObject::Find("FolderNotice");
    ASSERT_TRUE(notice) << scene;
    EXPECT_TRUE(notice->activeInHierarchy()) << scene;
  }
}

TEST_F(SurvivingServicesTest, AdvertsAndAnalyticsOutliveTheFirstSceneLoad) {
  for (const char* first : {SceneNames::UIScene, SceneNames::Stadium}) {
    SCOPED_TRACE(first);
    // Each pass is a start of its own: without the reset, services from the first pass could
    // satisfy the checks of the second.
    Runtime::Get().Reset();
    RegisterScenes();
    CreateSurvivingServices();
    // As at start-up: the first scene loads before any frame has run.
    ASSERT_TRUE(SceneManager::LoadSceneNow(first));
    Frames(2);
    SceneManager::LoadSceneNow(SceneNames::UIScene);
    EXPECT_TRUE(GoogleAllAds::Instance);
    EXPECT_TRUE(QuarnAnalyticsScript::instance);
  }
}
TEST_F(SurvivingServicesTest, TheAdvertsServedAreHouseAdvertsOfThePromotedGames) {
  RegisterScenes();
  CreateSurvivingServices();
  ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::UIScene));
  // Frames run at 60 a second, so this waits out the load time plus five spare frames; a load of
  // 0.5 s would give 35.
  Frames(static_cast<int>(MobileAds::kLoadSeconds * 60) + 5);
  const BannerView* banner = MobileAds::shownBanner();
  ASSERT_NE(banner, nullptr);
  const HouseAd& ad = banner->creative();
  EXPECT_FALSE(ad.line.empty());
  EXPECT_FALSE(ad.icon.empty()) << "the promoted game's picture";
  bool promoted = false;
  // Any one exact title will do, so the test doesn't depend on which promoted game is served
  // first.
  for (const std::string title : {"Monster Trucks", "Derby Arena", "Stunt Racer"}) promoted |= ad.title == title;
  EXPECT_TRUE(promoted) << ad.title;
}
}  // namespace
