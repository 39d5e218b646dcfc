#include "platform/services/AdvertOverlay.h"

#include "platform/input/Input.h"
#include "platform/services/MobileAds.h"
#include "platform/ui/Widgets.h"

void AdvertOverlay::Update() {
  // Only a panel the player can see is closed by the back key: a press in the
  // frame an advert opens was meant for the screen beneath.
  if (!MobileAds::panelShowing() || !panel || !panel->activeSelf() || !Input::GetBackKeyDown()) return;
  Input::UseActionDown(InputAction::Back);
  MobileAds::ClosePanel();
}

void AdvertOverlay::LateUpdate() {
  if (panel) panel->SetActive(MobileAds::panelShowing());
  if (banner) banner->SetActive(MobileAds::shownBanner() != nullptr);
}

AdvertOverlay& CreateAdvertOverlay() {
  Canvas& canvas = CreateCanvas("AdvertCanvas", AdvertOverlay::kSortingOrder);
  GameObject& root = canvas.gameObject();
  DontDestroyOnLoad(root);

  // The banner comes first so that the full-screen panel draws over it. It is
  // a raycast target, as a real banner view takes the presses that land on it.
  Image& banner = CreateImage(root.transform(), "AdvertBanner",
                              {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                               .size = AdvertOverlay::kBannerSize},
                              {.color = {0.12f, 0.14f, 0.2f, 0.95f}});
  CreateText(banner.transform(), "Text", RectDef::Stretch(8),
             {.text = "Test banner", .fontSize = 30, .color = {0.85f, 0.88f, 0.95f, 1}});

  ClosablePanel ad = CreateClosablePanel(root.transform(), "AdvertPanel",
                                         {.title = MobileAds::kPanelTitle, .body = "Test advert"});
  ad.closeButton.onClick.AddListener([] { MobileAds::ClosePanel(); });

  banner.gameObject().SetActive(false);
  ad.root.SetActive(false);
  AdvertOverlay& overlay = root.AddComponent<AdvertOverlay>();
  overlay.panel = ad.root;
  overlay.banner = banner.gameObject();
  return overlay;
}
