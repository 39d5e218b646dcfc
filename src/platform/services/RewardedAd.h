// A full-screen advert that the player chooses to watch for a reward. Its
// events arrive on the main loop: loaded or failed to load after LoadAd;
// opening or failed to show on Show; earned reward, then closed, when the
// player closes the panel.
#pragma once

#include <functional>
#include <memory>

#include "platform/services/Advert.h"

class RewardedAd final : public Advert {
 public:
  static std::shared_ptr<RewardedAd> Create(std::string adUnitId);

  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const AdError&)> OnAdFailedToShow;
  std::function<void(const Reward&)> OnUserEarnedReward;
  std::function<void()> OnAdClosed;

  void Show();

 private:
  explicit RewardedAd(std::string adUnitId) : Advert(std::move(adUnitId)) {}
  void LoadFinished(const AdError* error) override;
  void PanelClosed() override;
};
