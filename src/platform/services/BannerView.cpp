/*
 * Ties a banner to the client: a successful load puts it on the screen, and destroying it cancels
 * a load still waiting.
 */
#include "platform/services/BannerView.h"

#include "platform/services/MobileAds.h"

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
  return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position));
}

void BannerView::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  MobileAds::CancelLoad(*this);
}

void BannerView::LoadFinished(const AdError* error) {
  // A load already taken out of the queue can still report after Destroy.
  if (destroyed_) return;
  Advert::LoadFinished(error);
  if (!error) MobileAds::ShowBanner(std::static_pointer_cast<BannerView>(shared_from_this()));
}
