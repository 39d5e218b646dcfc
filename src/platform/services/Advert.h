// What banners, interstitials and rewarded adverts share: an advert unit and
// a load that completes a moment later, on the main loop, through the
// MobileAds client. An advert object lives in a std::shared_ptr (each kind is
// made by its Create function); dropping the last pointer cancels its load.
#pragma once

#include <memory>
#include <string>

#include "platform/services/AdTypes.h"

class Advert : public std::enable_shared_from_this<Advert> {
 public:
  virtual ~Advert() = default;
  Advert(const Advert&) = delete;
  Advert& operator=(const Advert&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }
  /// Asks for an advert; it arrives, or fails, after the client's load delay.
  void LoadAd(const AdRequest& request);
  /// An advert has arrived and has not been shown yet.
  bool IsLoaded() const { return loaded_; }
  /// What the last fill served.
  const HouseAd& creative() const { return creative_; }

 protected:
  explicit Advert(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
  /// Called by the client when the load ends: `error` is null when it filled.
  virtual void LoadFinished(const AdError* error) { loaded_ = error == nullptr; }
  /// Called by the client when the player closes this advert's full-screen panel.
  virtual void PanelClosed() {}

  bool loaded_ = false;

 private:
  HouseAd creative_;
  friend class MobileAds;
  std::string adUnitId_;
};
