// The advert service: keeps one banner, one interstitial and one rewarded
// advert of the mobile-ads client ready, shows the interstitial when a menu
// asks for it, and can show the rewarded advert and the banner. A watched
// rewarded advert is only logged; the game grants nothing for it.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/AdTypes.h"

class BannerView;
class InterstitialAd;
class RewardedAd;

class GoogleAllAds final : public Component {
 public:
  /// The service created last whose object was active.
  static inline Handle<GoogleAllAds> Instance;

  /// The advert units, one per kind; every request of a kind uses its unit.
  /// Set by the build (KD_AD_UNIT_BANNER, KD_AD_UNIT_INTERSTITIAL, KD_AD_UNIT_REWARDED).
  static const char* const kBannerUnitId;
  static const char* const kInterstitialUnitId;
  static const char* const kRewardedUnitId;
  /// Seconds of play between two interstitials, the frequency cap the
  /// service asks of the network (set by the build: KD_AD_INTERSTITIAL_CAP_SECONDS).
  static const double kInterstitialCapSeconds;

  /// Keeps its object across scene loads and becomes Instance if active.
  void Awake() override;
  /// Starts the ads client with the interstitial cap and requests a
  /// rewarded advert, an interstitial and a banner.
  void Start() override;

  /// Shows the interstitial if one has loaded, then requests the next in every case.
  void InterstitialAdPlz();
  /// Shows the rewarded advert if one has loaded, then requests the next in every case.
  void ShowRewardedAdPlz();
  /// As ShowRewardedAdPlz; `onEarned` runs once if the player earns the shown
  /// advert's reward. The service itself grants nothing.
  void ShowRewardedAdPlz(std::function<void()> onEarned);
  /// A rewarded advert has loaded and can be shown.
  bool isRewardedAdReady() const;
  /// A new banner at the top of the screen.
  void ShowBannerAdPlz();
  /// Destroys the current banner.
  void HideBanner();

  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardedVideo();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const AdError& error);
  void HandleUserEarnedReward(const Reward& reward);
  void HandleRewardedAdClosed();

  const OperationTable& operations() const override;

 private:
  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedAd> rewardedAd;
  std::function<void()> onRewardEarned_;
};
