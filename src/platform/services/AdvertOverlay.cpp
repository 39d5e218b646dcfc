/*
 * Builds the advert widgets once, hidden, then redraws them from the ads client every frame.
 * CreateAdvertOverlay makes one persistent canvas with the banner and panel as children and leaves
 * handles to their parts in the component. From then on LateUpdate pulls the shown adverts from
 * MobileAds and copies their creatives in. Control goes back through MobileAds::ClosePanel, from
 * the button's listener or from Update. The component keeps no record of its own of which advert
 * shows.
 */
#include "platform/services/AdvertOverlay.h"

#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/services/Advert.h"
#include "platform/services/BannerView.h"
#include "platform/services/MobileAds.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/Widgets.h"

namespace {
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kPitch{1, 1, 1, 0.85f};
constexpr Color kBadge{1.0f, 0.8f, 0.2f, 1};
constexpr Color kBadgeInk{0.1f, 0.1f, 0.1f, 1};

/// The yellow "Ad" mark every advert carries.
void AdBadge(Transform& parent, const RectDef& rect, float fontSize) {
  // The badge is no raycast target, so it does not take presses from the banner or panel it sits
  // on.
  Image& badge = CreateImage(parent, "AdBadge", rect, {.color = kBadge, .sprite = SpriteSheet::Find("Panel"),
                                                        .type = Image::Type::Sliced, .raycastTarget = false});
  CreateText(badge.transform(), "Text", RectDef::Stretch(), {.text = "Ad", .fontSize = fontSize, .color = kBadgeInk});
}

/// Puts the creative on its face.
void Dress(const AdvertOverlay::Face& face, const HouseAd& ad, float shade) {
  // Each handle is tested, so a part that has gone is skipped. The shade scales the colour only: a
  // channel of 0.8 at shade 0.55 becomes 0.44, while alpha stays 1 and the game does not show
  // through.
  if (Image* b = face.background.get()) b->color = {ad.color.r * shade, ad.color.g * shade, ad.color.b * shade, 1};
  if (Text* t = face.title.get()) t->text = ad.title;
  if (Text* t = face.line.get()) t->text = ad.line;
  if (Image* i = face.icon.get()) {
    const Sprite* sprite = ad.icon.empty() ? nullptr : SpriteSheet::Find(ad.icon);
    i->sprite = sprite;
    // The same widgets serve one advert after another, so the icon must be switched back on as
    // well as off: a creative without a sprite would otherwise hide the icon of the next.
    i->gameObject().SetActive(sprite != nullptr);
  }
}

AdvertOverlay::Face BuildBanner(Transform& root) {
  // A raycast target, as a real banner view takes the presses that land on it.
  Image& banner = CreateImage(root, "AdvertBanner",
                              {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                               .size = AdvertOverlay::kBannerSize},
                              {.sprite = SpriteSheet::Find("Panel"), .type = Image::Type::Sliced});
  Transform& b = banner.transform();
  AdBadge(b, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {10, -8}, .size = {44, 28}}, 20);
  Image& icon = CreateImage(b, "Icon", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                        .position = {64, 0}, .size = {72, 72}}, {.raycastTarget = false});
  // The anchors span the banner's width, so the negative width is an amount taken off it: 640 -
  // 170 = 470 units, from 150 to 620. That clears the icon, which ends at 136, and leaves 20 at
  // the right edge.
  Text& title = CreateText(b, "Title", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0, 1}, .position = {150, -10},
                                        .size = {-170, 46}},
                           {.fontSize = 34, .color = kInk, .alignment = TextAnchor::MiddleLeft, .wrap = false});
  Text& line = CreateText(b, "Line", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0, 0}, .position = {150, 10},
                                      .size = {-170, 34}},
                          {.fontSize = 22, .color = kPitch, .alignment = TextAnchor::MiddleLeft, .wrap = false});
  return {banner.gameObject(), banner, icon, title, line};
}

// The panel's face plus the two parts a banner lacks. These are plain references for use while
// building; CreateAdvertOverlay turns them into handles.
struct PanelParts {
  AdvertOverlay::Face face;
  GameObject& close;
  Text& countdown;
};

// Every part is a child of the background, so switching that one object off hides the whole panel,
// close button included.
PanelParts BuildPanel(Transform& root) {
  // The full-screen background is a raycast target with no control: it swallows presses meant for what lies behind.
  Image& background = CreateImage(root, "AdvertPanel", RectDef::Stretch());
  Transform& p = background.transform();
  AdBadge(p, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {28, -28}, .size = {64, 40}}, 28);
  CreateText(p, "Caption", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {104, -28},
                            .size = {300, 40}},
             {.text = MobileAds::kPanelTitle, .fontSize = 24, .color = kPitch, .alignment = TextAnchor::MiddleLeft});
  Image& icon = CreateImage(p, "Icon", {.position = {0, 130}, .size = {200, 200}}, {.raycastTarget = false});
  Text& title = CreateText(p, "Title", {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .position = {0, -40},
                                        .size = {-120, 90}},
                           {.fontSize = 72, .color = kInk});
  Text& line = CreateText(p, "Line", {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .position = {0, -120},
                                      .size = {-160, 70}},
                          {.fontSize = 32, .color = kPitch});
  const RectDef corner{.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-24, -24},
                       .size = {72, 72}};
  Button& close = CreateButton(p, "CloseButton", corner,
                               {.image = {.color = {0.1f, 0.1f, 0.12f, 0.9f}, .sprite = SpriteSheet::Find("Circle")}});
  CreateImage(close.transform(), "Icon", RectDef::Stretch(20), {.sprite = SpriteSheet::Find("Close"), .raycastTarget = false});
  // ClosePanel does not check the delay itself. What holds an early press back is that LateUpdate
  // keeps this button inactive until the close is offered.
  close.onClick.AddListener([] { MobileAds::ClosePanel(); });
  // Shares the corner with the close button, one shown at a time. The button spans 24 to 96 units
  // from the top and the countdown 36 to 84, so both are centred at 60.
  Text& countdown = CreateText(p, "CloseCountdown",
                               {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-24, -36},
                                .size = {220, 48}},
                               {.fontSize = 26, .color = kPitch, .alignment = TextAnchor::MiddleRight});
  return {{background.gameObject(), background, icon, title, line}, close.gameObject(), countdown};
}
}  // namespace

// The root's active flag still holds what the last LateUpdate set, so it lags behind
// panelShowing(). That lag is how a panel opened since then, and not yet drawn, is told from one
// already on the screen.
void AdvertOverlay::Update() {
  // Only a panel the player can see takes the back key: a press in the frame
  // an advert opens was meant for the screen beneath. It closes the panel
  // once the close is offered, and before that is used up all the same.
  if (!MobileAds::panelShowing() || !panel.root || !panel.root->activeSelf() || !Input::GetBackKeyDown()) return;
  Input::UseActionDown(InputAction::Back);
  if (MobileAds::closeOffered()) MobileAds::ClosePanel();
}

void AdvertOverlay::LateUpdate() {
  const Advert* shown = MobileAds::shownPanel();
  if (panel.root) panel.root->SetActive(shown != nullptr);
  if (shown) {
    Dress(panel, shown->creative(), 0.55f);
    // Read once, so that the button and the countdown cannot disagree about whether the wait is
    // over.
    const bool offered = MobileAds::closeOffered();
    if (closeButton) closeButton->SetActive(offered);
    if (Text* t = closeCountdown.get()) {
      t->gameObject().SetActive(!offered);
      // Rounded up, so 2.3 seconds left reads 3 and 0.4 reads 1. Zero is never seen, because the
      // countdown is hidden once the close is offered.
      t->text = "Close in " + std::to_string(static_cast<int>(std::ceil(MobileAds::secondsUntilClose())));
    }
  }
  // Handled apart from the panel: a banner keeps its state while a full-screen advert covers it.
  const BannerView* strip = MobileAds::shownBanner();
  if (banner.root) banner.root->SetActive(strip != nullptr);
  if (strip) Dress(banner, strip->creative(), 1.0f);
}

AdvertOverlay& CreateAdvertOverlay() {
  Canvas& canvas = CreateCanvas("AdvertCanvas", AdvertOverlay::kSortingOrder);
  GameObject& root = canvas.gameObject();
  DontDestroyOnLoad(root);
  // The banner comes first so that the full-screen panel draws over it.
  AdvertOverlay::Face banner = BuildBanner(root.transform());
  PanelParts panel = BuildPanel(root.transform());
  banner.root->SetActive(false);
  panel.face.root->SetActive(false);
  // The component sits on the canvas's own object, which stays active; only the two children are
  // switched on and off.
  AdvertOverlay& overlay = root.AddComponent<AdvertOverlay>();
  overlay.banner = banner;
  overlay.panel = panel.face;
  overlay.closeButton = panel.close;
  overlay.closeCountdown = panel.countdown;
  return overlay;
}
