// The mobile-ads client. On this platform it serves test adverts: a load
// completes kLoadSeconds of real time after it was asked for (filled, or
// failing with "No fill" when filling is off, as with --no-ads); a shown
// interstitial or rewarded advert puts up a full-screen "Advertisement" panel
// that stays until the player closes it, and holds game time, real-time
// waits and sound while it is up (Time::held), as a phone pauses the app
// under it; a loaded banner shows until it is destroyed. AdvertOverlay draws
// the panel and the banner.
//
// Everything happens on the main loop: loads finish and events fire at the
// start of a frame.
#pragma once

#include <functional>
#include <memory>

#include "platform/services/AdTypes.h"

class Advert;
class BannerView;

class MobileAds {
 public:
  static constexpr double kLoadSeconds = 1.0;
  static constexpr const char* kPanelTitle = "Advertisement";

  /// Starts the client; `onInitialized` runs at the start of the next frame.
  static void Initialize(std::function<void()> onInitialized);
  /// With filling off every load fails with "No fill".
  static void SetFillEnabled(bool fill);
  static bool fillEnabled();

  /// A full-screen advert is showing.
  static bool panelShowing();
  /// The player closed the full-screen advert.
  static void ClosePanel();
  /// The banner on the screen, or nullptr.
  static const BannerView* shownBanner();

  /// Drops every load, panel and banner and leaves the frame: the state of a
  /// fresh process.
  static void Reset();

 private:
  friend class Advert;
  friend class BannerView;
  friend class InterstitialAd;
  friend class RewardedAd;
  class FrameHook;

  static void RequestLoad(Advert& advert);
  static void CancelLoad(const Advert& advert);
  /// Puts up the panel for `advert`; false when one is already up.
  static bool OpenPanel(std::shared_ptr<Advert> advert);
  static void ShowBanner(std::shared_ptr<BannerView> banner);
  /// Start of a frame: finishes due loads, runs the initialisation callback.
  static void BeginFrame();
  static void JoinFrame();
  static FrameHook& Hook();
};
