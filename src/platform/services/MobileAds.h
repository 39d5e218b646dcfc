// The mobile-ads client. On this platform it serves what an ad network
// serves a publisher with no paid campaigns: the publisher's house adverts
// (SetHouseAds), in turn, one per fill. A load completes kLoadSeconds of real
// time after it was asked for (filled, or failing with "No fill" when filling
// is off, as with --no-ads); a shown interstitial or rewarded advert puts up a
// full-screen panel that stays until the player closes it, and holds game
// time, real-time waits and sound while it is up (Time::held), as a phone
// pauses the app under it; the close control is offered kCloseDelaySeconds
// after it opens. A loaded banner shows until it is destroyed. AdvertOverlay
// draws the panel and the banner.
//
// Like a network's frequency cap, an interstitial shows only once the player
// has had the capped number of seconds of play (real time not held) since
// the session started or the last full-screen advert closed; within it, Show
// does nothing and the advert stays loaded. Rewarded adverts, which the
// player asks for, are never capped.
//
// Everything happens on the main loop: loads finish and events fire at the
// start of a frame.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/services/AdTypes.h"

class Advert;
class BannerView;

class MobileAds {
 public:
  static constexpr double kLoadSeconds = 1.0;
  static constexpr const char* kPanelTitle = "Advertisement";
  /// Real seconds a full-screen advert plays before it can be closed.
  static constexpr double kCloseDelaySeconds = 3.0;

  /// The creatives fills serve, taken in turn; with none, a plain test advert.
  static void SetHouseAds(std::vector<HouseAd> ads);
  /// Seconds of play between two interstitials (0: no cap, the default).
  static void SetInterstitialCap(double seconds);

  /// Starts the client; `onInitialized` runs at the start of the next frame.
  static void Initialize(std::function<void()> onInitialized);
  /// With filling off every load fails with "No fill".
  static void SetFillEnabled(bool fill);
  static bool fillEnabled();
  /// When the last full-screen advert closed, in playing real time (what the
  /// cap counts from); a replay puts it back as its match began.
  static double lastFullScreenEnd();
  static void SetLastFullScreenEnd(double playingRealtime);

  /// A full-screen advert is showing.
  static bool panelShowing();
  /// The full-screen advert showing, or nullptr.
  static const Advert* shownPanel();
  /// The full-screen advert has played long enough to be closed.
  static bool closeOffered();
  /// Real seconds until the close control is offered (0 once it is).
  static double secondsUntilClose();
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
  /// No interstitial shows within the cap.
  static bool interstitialCapped();
  static void ShowBanner(std::shared_ptr<BannerView> banner);
  /// Start of a frame: finishes due loads, runs the initialisation callback.
  static void BeginFrame();
  static void JoinFrame();
  static FrameHook& Hook();
};
