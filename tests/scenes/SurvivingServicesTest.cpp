// The services created before the first scene are still there after it loads.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "menus/GoogleAllAds.h"
#include "menus/QuarnAnalyticsScript.h"
#include "platform/core/SceneManager.h"
#include "platform/services/MobileAds.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

namespace {
class SurvivingServicesTest : public RuntimeFixture {
 protected:
  void TearDown() override {
    MobileAds::Reset();
    RuntimeFixture::TearDown();
  }
};

TEST_F(SurvivingServicesTest, AdvertsAndAnalyticsOutliveTheFirstSceneLoad) {
  for (const char* first : {SceneNames::UIScene, SceneNames::Stadium}) {
    SCOPED_TRACE(first);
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
}  // namespace
