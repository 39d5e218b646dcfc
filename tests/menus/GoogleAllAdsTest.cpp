// The advert service on the desktop test client.
#include "menus/GoogleAllAds.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/services/BannerView.h"
#include "platform/services/MobileAds.h"
#include "scenes/ProfileTemplate.h"
#include "state/PlayerDataController.h"

namespace {
class GoogleAllAdsTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    MobileAds::Reset();
    GoogleAllAds::Instance.reset();
  }
  void TearDown() override {
    MobileAds::Reset();
    RuntimeFixture::TearDown();
  }
  /// A started service, as at the start of every run.
  GoogleAllAds& StartService() {
    auto& ads = GameObject::Create("GoogleAllAds").AddComponent<GoogleAllAds>();
    Frames(1);
    return ads;
  }
  static void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(GoogleAllAdsTest, StartRequestsEveryKindAndTheBannerAppearsAtTheTop) {
  StartService();
  EXPECT_EQ(MobileAds::shownBanner(), nullptr);
  Seconds(MobileAds::kLoadSeconds + 0.1);
  EXPECT_TRUE(Logged("HandleRewardedAdLoaded event received"));
  ASSERT_NE(MobileAds::shownBanner(), nullptr);
  EXPECT_EQ(MobileAds::shownBanner()->adUnitId(), GoogleAllAds::kBannerUnitId);
  EXPECT_EQ(MobileAds::shownBanner()->position(), AdPosition::Top);
  GoogleAllAds::Instance->HideBanner();
  EXPECT_EQ(MobileAds::shownBanner(), nullptr);
  GoogleAllAds::Instance->ShowBannerAdPlz();
  Seconds(MobileAds::kLoadSeconds + 0.1);
  EXPECT_NE(MobileAds::shownBanner(), nullptr);
}

TEST_F(GoogleAllAdsTest, InterstitialShowsOnlyWhenLoadedAndEveryCallRequestsAnew) {
  GoogleAllAds& ads = StartService();
  // Not loaded yet: nothing shows, and the call replaces the request made at start.
  Seconds(0.5);
  ads.InterstitialAdPlz();
  EXPECT_FALSE(MobileAds::panelShowing());
  // The start's request would have loaded by now; its replacement has not.
  Seconds(0.6);
  ads.InterstitialAdPlz();
  EXPECT_FALSE(MobileAds::panelShowing());
  Seconds(MobileAds::kLoadSeconds + 0.1);
  MobileAds::SetInterstitialCap(0);  // the cap has its own test below
  ads.InterstitialAdPlz();
  EXPECT_TRUE(MobileAds::panelShowing());
  MobileAds::ClosePanel();
  // The next one is already on its way.
  Seconds(MobileAds::kLoadSeconds + 0.1);
  ads.InterstitialAdPlz();
  EXPECT_TRUE(MobileAds::panelShowing());
}

TEST_F(GoogleAllAdsTest, InterstitialsComeAtMostOncePerCapOfPlay) {
  EXPECT_EQ(GoogleAllAds::kInterstitialCapSeconds, 90.0);
  GoogleAllAds& ads = StartService();
  Seconds(GoogleAllAds::kInterstitialCapSeconds - 1.0);
  ads.InterstitialAdPlz();
  EXPECT_FALSE(MobileAds::panelShowing()) << "the first comes after a cap of play";
  Seconds(MobileAds::kLoadSeconds + 1.1);
  ads.InterstitialAdPlz();
  ASSERT_TRUE(MobileAds::panelShowing());
  MobileAds::ClosePanel();
  Seconds(MobileAds::kLoadSeconds + 0.1);
  ads.InterstitialAdPlz();  // the next menu change: too soon
  EXPECT_FALSE(MobileAds::panelShowing());
}

TEST_F(GoogleAllAdsTest, WatchedRewardedAdvertIsOnlyLogged) {
  CreatePlayerDataController();
  const PlayerDataSerializeable before = PlayerDataController::Instance->playerData;
  GoogleAllAds& ads = StartService();
  Seconds(MobileAds::kLoadSeconds + 0.1);
  ads.ShowRewardedAdPlz();
  EXPECT_TRUE(Logged("HandleRewardedAdOpening event received"));
  log.clear();
  MobileAds::ClosePanel();
  EXPECT_EQ(log, (std::vector<std::string>{"Ad Completed Successfully", "HandleRewardedAdClosed event received"}));
  EXPECT_EQ(PlayerDataController::Instance->playerData, before) << "the reward grants nothing";
  // The replacement requested after the show loads as usual.
  log.clear();
  Seconds(MobileAds::kLoadSeconds + 0.1);
  EXPECT_EQ(log, std::vector<std::string>{"HandleRewardedAdLoaded event received"});
}

TEST_F(GoogleAllAdsTest, RewardedAdvertCannotShowOverAnInterstitial) {
  GoogleAllAds& ads = StartService();
  Seconds(MobileAds::kLoadSeconds + 0.1);
  MobileAds::SetInterstitialCap(0);
  ads.InterstitialAdPlz();
  ads.ShowRewardedAdPlz();
  EXPECT_TRUE(Logged("HandleRewardedAdFailedToShow event received with message: Another advert is showing."));
}

TEST_F(GoogleAllAdsTest, WithoutFillNothingEverShows) {
  MobileAds::SetFillEnabled(false);
  GoogleAllAds& ads = StartService();
  Seconds(3.0);
  ads.InterstitialAdPlz();
  ads.ShowRewardedAdPlz();
  EXPECT_FALSE(MobileAds::panelShowing());
  EXPECT_EQ(MobileAds::shownBanner(), nullptr);
  EXPECT_FALSE(Logged("HandleRewardedAd"));  // a failed load is ignored
}

TEST_F(GoogleAllAdsTest, SurvivesSceneLoadsAndTheNewestServiceIsTheInstance) {
  SceneManager::Register("Empty", [] {});
  GoogleAllAds& first = StartService();
  EXPECT_EQ(GoogleAllAds::Instance.get(), &first);
  SceneManager::LoadSceneNow("Empty");
  EXPECT_EQ(GoogleAllAds::Instance.get(), &first);
  // No duplicate check: a second service takes over as the instance.
  GoogleAllAds& second = StartService();
  EXPECT_EQ(GoogleAllAds::Instance.get(), &second);
}
}  // namespace
