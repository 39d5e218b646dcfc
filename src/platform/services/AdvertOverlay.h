// What the desktop ads client puts on the screen, drawn as a real network's
// adverts are: the full-screen panel while an interstitial or rewarded advert
// shows, and the banner strip at the top while a banner is up, each in its
// creative's colour with its title and pitch and marked "Ad". The overlay has
// its own canvas above every other and survives scene loads. It only mirrors
// MobileAds' state (the client decides what shows) and hands the player's
// close, by the panel's button or the back key, back to MobileAds::ClosePanel().
// The close control appears once MobileAds offers it; until then a countdown
// stands in its place and the back key does nothing.
//
// While the panel is up it shields the game: presses land on the panel, and a
// back key that closes it is used up before any screen beneath reads it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

struct HouseAd;

class AdvertOverlay final : public Component {
 public:
  /// Before the game's components, so they never see the back key that closed the panel.
  static constexpr int executionOrder = -1000;
  /// Above every canvas of the game.
  static constexpr int kSortingOrder = 1000;
  /// The standard 320 x 50 banner at two canvas units per density-independent
  /// pixel, as on a landscape phone about 360 dp high.
  static constexpr Vector2 kBannerSize{640, 100};

  /// One advert's face: where its creative is drawn.
  struct Face {
    Handle<GameObject> root;  // shown while its advert is
    Handle<Image> background, icon;
    Handle<Text> title, line;
  };
  Face panel;   // shown while MobileAds::panelShowing()
  Face banner;  // shown while MobileAds::shownBanner() is set
  Handle<GameObject> closeButton;  // offered after the advert has played a while
  Handle<Text> closeCountdown;     // "Close in 3" until then

  void Update() override;
  /// After this frame's updates have shown or closed adverts; an advert shown
  /// later in the frame (another component's LateUpdate) appears a frame later.
  void LateUpdate() override;
};

/// Builds the "AdvertCanvas" object with the panel, the banner and the overlay,
/// marked to survive every scene load. Both start hidden.
AdvertOverlay& CreateAdvertOverlay();
