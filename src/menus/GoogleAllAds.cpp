/*
 * Keeps each kind of advert in a slot that a Request method fills with a new object and starts
 * loading. Showing an interstitial or a rewarded advert uses the slot if it has loaded, then
 * refills it. Only the rewarded advert has handlers, bound through Forward. The callback given to
 * ShowRewardedAdPlz waits in onRewardEarned_ until HandleUserEarnedReward takes it.
 */
#include "menus/GoogleAllAds.h"

#include <string>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/MobileAds.h"
#include "platform/services/RewardedAd.h"

namespace {
// An advert event handler that calls `handler` on `service` while it exists:
// the advert may outlive the service (it stays up while shown).
template <typename... Args>
auto Forward(GoogleAllAds& service, void (GoogleAllAds::*handler)(Args...)) {
  return [self = Handle<GoogleAllAds>(service), handler](Args... args) {
    if (self) (self.get()->*handler)(args...);
  };
}
}  // namespace

const char* const GoogleAllAds::kBannerUnitId = KD_AD_UNIT_BANNER;
const char* const GoogleAllAds::kInterstitialUnitId = KD_AD_UNIT_INTERSTITIAL;
const char* const GoogleAllAds::kRewardedUnitId = KD_AD_UNIT_REWARDED;
const double GoogleAllAds::kInterstitialCapSeconds = KD_AD_INTERSTITIAL_CAP_SECONDS;

const OperationTable& GoogleAllAds::operations() const {
  static const OperationTable table = OperationTable::Of<GoogleAllAds>({
      {"InterstitialAdPlz", &GoogleAllAds::InterstitialAdPlz},
      {"ShowRewardedAdPlz", static_cast<void (GoogleAllAds::*)()>(&GoogleAllAds::ShowRewardedAdPlz)},
      {"ShowBannerAdPlz", &GoogleAllAds::ShowBannerAdPlz},
      {"HideBanner", &GoogleAllAds::HideBanner},
  });
  return table;
}

void GoogleAllAds::Awake() {
  DontDestroyOnLoad(gameObject());
  // An inactive object is kept across scenes too, but does not replace the current Instance.
  if (gameObject().activeInHierarchy()) Instance = this;
}

void GoogleAllAds::Start() {
  MobileAds::Initialize([] {});
  MobileAds::SetInterstitialCap(kInterstitialCapSeconds);
  RequestRewardedVideo();
  RequestInterstitial();
  RequestBanner();
}

void GoogleAllAds::RequestBanner() {
  bannerView = BannerView::Create(kBannerUnitId, AdSize::Banner, AdPosition::Top);
  bannerView->LoadAd(AdRequest{});
}

// HideBanner destroys the banner, so showing one again takes a new request.
void GoogleAllAds::ShowBannerAdPlz() { RequestBanner(); }

void GoogleAllAds::HideBanner() {
  if (bannerView) bannerView->Destroy();
}

void GoogleAllAds::RequestInterstitial() {
  interstitial = InterstitialAd::Create(kInterstitialUnitId);
  interstitial->LoadAd(AdRequest{});
}

void GoogleAllAds::InterstitialAdPlz() {
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
  // Runs also when nothing was shown, which gives a failed load another try.
  RequestInterstitial();
}

void GoogleAllAds::RequestRewardedVideo() {
  rewardedAd = RewardedAd::Create(kRewardedUnitId);
  rewardedAd->OnAdLoaded = Forward(*this, &GoogleAllAds::HandleRewardedAdLoaded);
  rewardedAd->OnAdFailedToLoad = Forward(*this, &GoogleAllAds::HandleRewardedAdFailedToLoad);
  rewardedAd->OnAdOpening = Forward(*this, &GoogleAllAds::HandleRewardedAdOpening);
  rewardedAd->OnAdFailedToShow = Forward(*this, &GoogleAllAds::HandleRewardedAdFailedToShow);
  rewardedAd->OnUserEarnedReward = Forward(*this, &GoogleAllAds::HandleUserEarnedReward);
  rewardedAd->OnAdClosed = Forward(*this, &GoogleAllAds::HandleRewardedAdClosed);
  rewardedAd->LoadAd(AdRequest{});
}

void GoogleAllAds::ShowRewardedAdPlz() { ShowRewardedAdPlz({}); }

void GoogleAllAds::ShowRewardedAdPlz(std::function<void()> onEarned) {
  // Cleared first, so a callback left from an advert that earned no reward cannot run for this
  // one.
  onRewardEarned_ = {};
  if (rewardedAd && rewardedAd->IsLoaded()) {
    // Stored before Show, in case the reward is reported while Show is still running.
    onRewardEarned_ = std::move(onEarned);
    rewardedAd->Show();
  }
  // Refills the slot even while the shown advert is up. That advert's handlers still lead to this
  // service, so its reward finds the stored callback.
  RequestRewardedVideo();
}

bool GoogleAllAds::isRewardedAdReady() const { return rewardedAd && rewardedAd->IsLoaded(); }

void GoogleAllAds::HandleRewardedAdLoaded() { Debug::Log("HandleRewardedAdLoaded event received"); }

// A failed load is not retried here; the next ShowRewardedAdPlz call requests again.
void GoogleAllAds::HandleRewardedAdFailedToLoad(const AdError& /*error*/) {}

void GoogleAllAds::HandleRewardedAdOpening() { Debug::Log("HandleRewardedAdOpening event received"); }

void GoogleAllAds::HandleRewardedAdFailedToShow(const AdError& error) {
  Debug::Log("HandleRewardedAdFailedToShow event received with message: " + error.message);
}

void GoogleAllAds::HandleUserEarnedReward(const Reward& /*reward*/) {
  Debug::Log("Ad Completed Successfully");
  // Emptied before the call, so a second reward event finds nothing, and a callback that shows
  // another advert does not lose the one it stores.
  std::function<void()> earned = std::exchange(onRewardEarned_, {});
  if (earned) earned();
}

void GoogleAllAds::HandleRewardedAdClosed() { Debug::Log("HandleRewardedAdClosed event received"); }
