// A banner advert: a strip along the edge of the screen, shown as soon
// as it has loaded and until it is destroyed (or dropped).
#pragma once

#include <memory>

#include "platform/services/Advert.h"

class BannerView final : public Advert {
 public:
  static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);

  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  /// Takes the banner off the screen for good; it cannot be loaded again.
  void Destroy();
  bool destroyed() const { return destroyed_; }

 private:
  BannerView(std::string adUnitId, AdSize size, AdPosition position)
      : Advert(std::move(adUnitId)), size_(size), position_(position) {}
  void LoadFinished(const AdError* error) override;

  AdSize size_;
  AdPosition position_;
  bool destroyed_ = false;
};
