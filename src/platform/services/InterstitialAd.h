// A full-screen advert shown between screens. It sends no events: callers ask
// IsLoaded and show it.
#pragma once

#include <memory>

#include "platform/services/Advert.h"

class InterstitialAd final : public Advert {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);

  /// Opens the full-screen advert if one has loaded and the frequency cap
  /// allows it; otherwise nothing happens (a capped advert stays loaded).
  void Show();

 private:
  explicit InterstitialAd(std::string adUnitId) : Advert(std::move(adUnitId)) {}
};
