/*
 * Turns the client's calls into optional events, testing each handler before calling it. A refused
 * Show reports why; once a panel has opened, closing it gives the reward first and the closed
 * event after.
 */
#include "platform/services/RewardedAd.h"

#include "platform/services/MobileAds.h"

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string adUnitId) {
  return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(adUnitId)));
}

void RewardedAd::Show() {
  if (!loaded_) {
    if (OnAdFailedToShow) OnAdFailedToShow(AdError{"The advert has not loaded."});
    return;
  }
  if (!MobileAds::OpenPanel(shared_from_this())) {
    if (OnAdFailedToShow) OnAdFailedToShow(AdError{"Another advert is showing."});
    return;
  }
  // Cleared before the event, so a handler that calls Show again is told the advert has not
  // loaded.
  loaded_ = false;
  if (OnAdOpening) OnAdOpening();
}

void RewardedAd::LoadFinished(const AdError* error) {
  Advert::LoadFinished(error);
  if (error) {
    if (OnAdFailedToLoad) OnAdFailedToLoad(*error);
  } else if (OnAdLoaded) {
    OnAdLoaded();
  }
}

void RewardedAd::PanelClosed() {
  // Test adverts always play to their end, so closing one earns the reward.
  if (OnUserEarnedReward) OnUserEarnedReward(Reward{});
  if (OnAdClosed) OnAdClosed();
}
