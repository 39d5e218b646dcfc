// The desktop ads client: delayed loads, fill on and off, the full-screen
// panel, the rewarded events and banners.
#include "platform/services/MobileAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedAd.h"

namespace {
// Each test drives the static MobileAds client by stepping frames, with no real waiting, and reads
// the outcome from its static queries or from the events list.
class MobileAdsTest : public RuntimeFixture {
 protected:
  // The tests switch fill off, set a cap or install house adverts without undoing it, so Reset
  // runs on both sides of each test. It runs inside the base fixture's span: after its SetUp here,
  // before its TearDown below.
  void SetUp() override {
    RuntimeFixture::SetUp();
    MobileAds::Reset();
  }
  void TearDown() override {
    MobileAds::Reset();
    RuntimeFixture::TearDown();
  }
  // Steps whole frames at 60 to the second. Adding 0.5 rounds to the nearest frame before the cast
  // truncates: 1.1 s gives 66.5, so 66 frames.
  static void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  /// A rewarded advert that writes its events into `events`.
  std::shared_ptr<RewardedAd> Recorded() {
    // The callbacks capture the fixture, not the advert. Capturing the shared_ptr would make the
    // advert own itself, and the expiry check in RewardedEventsFollowTheWatch could not pass.
    auto ad = RewardedAd::Create("unit");
    ad->OnAdLoaded = [this] { events.push_back("loaded"); };
    ad->OnAdFailedToLoad = [this](const AdError& e) { events.push_back("failed to load: " + e.message); };
    ad->OnAdOpening = [this] { events.push_back("opening"); };
    ad->OnAdFailedToShow = [this](const AdError&) { events.push_back("failed to show"); };
    ad->OnUserEarnedReward = [this](const Reward&) { events.push_back("reward"); };
    ad->OnAdClosed = [this] { events.push_back("closed"); };
    return ad;
  }

  // In order of arrival and never cleared within a test; all adverts made by Recorded share it.
  std::vector<std::string> events;
};

TEST_F(MobileAdsTest, InterstitialLoadsAfterTheDelayAndShowsOnce) {
  auto ad = InterstitialAd::Create("unit");
  ad->LoadAd(AdRequest{});
  Seconds(MobileAds::kLoadSeconds - 0.1);
  EXPECT_FALSE(ad->IsLoaded());
  ad->Show();  // not loaded: nothing happens
  EXPECT_FALSE(MobileAds::panelShowing());
  // The first wait stopped 0.1 s short of the delay; these 12 frames end about 0.1 s past it.
  Seconds(0.2);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_TRUE(MobileAds::panelShowing());
  // Showing uses up the load at once, while the panel is still open.
  EXPECT_FALSE(ad->IsLoaded());
  MobileAds::ClosePanel();
  EXPECT_FALSE(MobileAds::panelShowing());
  ad->Show();  // shown already
  EXPECT_FALSE(MobileAds::panelShowing());
}

TEST_F(MobileAdsTest, WithoutFillNothingLoads) {
  MobileAds::SetFillEnabled(false);
  auto interstitial = InterstitialAd::Create("unit");
  auto rewarded = Recorded();
  interstitial->LoadAd(AdRequest{});
  rewarded->LoadAd(AdRequest{});
  Seconds(3.0);
  EXPECT_FALSE(interstitial->IsLoaded());
  EXPECT_EQ(events, std::vector<std::string>{"failed to load: No fill"});
}

TEST_F(MobileAdsTest, RewardedEventsFollowTheWatch) {
  auto ad = Recorded();
  // Nothing is loaded yet, so this call gives the leading "failed to show" in the list below.
  ad->Show();
  ad->LoadAd(AdRequest{});
  Seconds(1.1);
  ad->Show();
  // The owner may drop the advert while it shows; its events still come.
  std::weak_ptr<RewardedAd> watched = ad;
  // This was the test's only owning pointer, so the advert now lives only if something else holds
  // it until the panel closes.
  ad.reset();
  ASSERT_FALSE(watched.expired());
  MobileAds::ClosePanel();
  EXPECT_EQ(events, (std::vector<std::string>{"failed to show", "loaded", "opening", "reward", "closed"}));
  EXPECT_TRUE(watched.expired());
}

TEST_F(MobileAdsTest, OnePanelAtATime) {
  auto interstitial = InterstitialAd::Create("unit");
  auto rewarded = Recorded();
  interstitial->LoadAd(AdRequest{});
  rewarded->LoadAd(AdRequest{});
  Seconds(1.1);
  interstitial->Show();
  rewarded->Show();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "failed to show"}));
  EXPECT_TRUE(rewarded->IsLoaded());  // still there for later
}

TEST_F(MobileAdsTest, DroppedAdvertsLoadNothing) {
  auto ad = Recorded();
  ad->LoadAd(AdRequest{});
  // The new advert is never asked to load, so any event in the shared list would come from the one
  // dropped here.
  ad = Recorded();  // replaced before its load finished
  Seconds(1.1);
  EXPECT_TRUE(events.empty());
}

TEST_F(MobileAdsTest, BannerShowsOnceLoadedUntilDestroyedOrReplaced) {
  auto first = BannerView::Create("unit", AdSize::Banner, AdPosition::Top);
  first->LoadAd(AdRequest{});
  EXPECT_EQ(MobileAds::shownBanner(), nullptr);
  Seconds(1.1);
  EXPECT_EQ(MobileAds::shownBanner(), first.get());
  EXPECT_EQ(MobileAds::shownBanner()->position(), AdPosition::Top);
  auto second = BannerView::Create("unit", AdSize::Banner, AdPosition::Top);
  second->LoadAd(AdRequest{});
  Seconds(1.1);
  // The first banner is still owned by the test, so it gave way to the second one's load and not
  // to its own destruction.
  EXPECT_EQ(MobileAds::shownBanner(), second.get());
  second->Destroy();
  // Destroying the second does not bring the first back.
  EXPECT_EQ(MobileAds::shownBanner(), nullptr);
  second->LoadAd(AdRequest{});  // a destroyed banner stays down
  Seconds(1.1);
  EXPECT_EQ(MobileAds::shownBanner(), nullptr);
}

TEST_F(MobileAdsTest, InitialisationCompletesOnTheNextFrame) {
  bool done = false;
  MobileAds::Initialize([&] { done = true; });
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
}
TEST_F(MobileAdsTest, InterstitialsAreCappedToOnePerCapOfPlayRewardedOnesNever) {
  MobileAds::SetInterstitialCap(90.0);
  auto interstitial = InterstitialAd::Create("unit");
  interstitial->LoadAd(AdRequest{});
  auto rewarded = RewardedAd::Create("unit");
  rewarded->LoadAd(AdRequest{});
  Seconds(MobileAds::kLoadSeconds + 0.1);
  // Not yet 90 s of play since the start: a capped advert shows nothing and stays loaded.
  interstitial->Show();
  EXPECT_FALSE(MobileAds::panelShowing());
  EXPECT_TRUE(interstitial->IsLoaded());
  rewarded->Show();  // asked for by the player
  ASSERT_TRUE(MobileAds::panelShowing());
  // If this time counted, the total would be 100 + 89 = 189 s and the Show after the next wait
  // would pass the 90 s cap.
  Seconds(100.0);  // time behind an advert is no play
  MobileAds::ClosePanel();
  Seconds(89.0);
  interstitial->Show();
  EXPECT_FALSE(MobileAds::panelShowing()) << "89 s of play after the last advert";
  // Brings play since the rewarded advert closed to 90.1 s. The interstitial needs no new LoadAd,
  // as the refused shows left it loaded.
  Seconds(1.1);
  interstitial->Show();
  EXPECT_TRUE(MobileAds::panelShowing());
}

TEST_F(MobileAdsTest, FillsServeTheHouseAdvertsInTurn) {
  MobileAds::SetHouseAds({{.title = "One"}, {.title = "Two"}});
  std::vector<std::shared_ptr<InterstitialAd>> ads;
  // Three loads against two house adverts, so the third has to wrap round to the first.
  for (int i = 0; i < 3; ++i) {
    ads.push_back(InterstitialAd::Create("unit"));
    ads.back()->LoadAd(AdRequest{});
  }
  Seconds(MobileAds::kLoadSeconds + 0.1);
  EXPECT_EQ(ads[0]->creative().title, "One");
  EXPECT_EQ(ads[1]->creative().title, "Two");
  EXPECT_EQ(ads[2]->creative().title, "One");
  // The close is offered once the advert has played a few seconds.
  ads[0]->Show();
  EXPECT_EQ(MobileAds::shownPanel(), ads[0].get());
  EXPECT_FALSE(MobileAds::closeOffered());
  Seconds(MobileAds::kCloseDelaySeconds + 0.05);
  EXPECT_TRUE(MobileAds::closeOffered());
}
}  // namespace
