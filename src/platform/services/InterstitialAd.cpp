/*
 * Creates interstitials and spends a loaded one only after OpenPanel accepts it, so a refused
 * advert can be shown later.
 */
#include "platform/services/InterstitialAd.h"

#include "platform/services/MobileAds.h"

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId)));
}

void InterstitialAd::Show() {
  if (!loaded_ || MobileAds::interstitialCapped() || !MobileAds::OpenPanel(shared_from_this())) return;
  loaded_ = false;
}
