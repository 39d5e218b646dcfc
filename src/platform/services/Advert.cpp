/*
 * Marks the advert as not loaded, then requests a new load.
 */
#include "platform/services/Advert.h"

#include "platform/services/MobileAds.h"

void Advert::LoadAd(const AdRequest& /*request*/) {
  loaded_ = false;
  MobileAds::RequestLoad(*this);
}
