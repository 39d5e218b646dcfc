// The advert overlay as the player meets it: the full-screen panel over
// everything while an interstitial shows, closed by its button or the back
// key, and the banner strip at the top of the screen.
#include "platform/services/AdvertOverlay.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/input/Input.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/MobileAds.h"
#include "platform/ui/UiTestScene.h"

namespace {
/// A screen beneath the overlay that acts on the back key, as the menus do.
class BackKeyReader : public Component {
 public:
  int backs = 0;
  void Update() override {
    if (Input::GetBackKeyDown()) ++backs;
  }
};

Vector2 CentreOf(const GameObject& o) {
  const ScreenRect& r = o.GetComponent<RectTransform>()->rect();
  return {r.x + r.width / 2, r.y + r.height / 2};  // headless: one canvas unit per pixel
}

class AdvertOverlayTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    MobileAds::Reset();
    overlay = &CreateAdvertOverlay();
    reader = &GameObject::Create("Menu").AddComponent<BackKeyReader>();
  }
  void TearDown() override {
    MobileAds::Reset();
    UiTestScene::TearDown();
  }

  void ShowInterstitial() {
    ad = InterstitialAd::Create("unit");
    ad->LoadAd(AdRequest{});
    Frames(static_cast<int>(MobileAds::kLoadSeconds * 60) + 2);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    Frames(2);  // shown at the end of the first, laid out by the UI at the start of the second
  }
  bool PanelOnScreen() const { return overlay->panel->activeInHierarchy(); }

  AdvertOverlay* overlay = nullptr;
  BackKeyReader* reader = nullptr;
  std::shared_ptr<InterstitialAd> ad;
};

TEST_F(AdvertOverlayTest, InterstitialPanelShowsUntilClosedByItsButtonOrTheBackKey) {
  enum class Close { Button, Escape, PadB };
  struct Case {
    const char* name;
    Close close;
  } cases[] = {{"close button", Close::Button}, {"Escape", Close::Escape}, {"pad B", Close::PadB}};
  Send({.type = InputEvent::Type::GamepadAdded, .gamepad = 1});
  EXPECT_FALSE(PanelOnScreen());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowInterstitial();
    ASSERT_TRUE(MobileAds::panelShowing());
    EXPECT_TRUE(PanelOnScreen());
    switch (c.close) {
      case Close::Button: Click(CentreOf(overlay->panel->transform().Find("CloseButton")->gameObject())); break;
      case Close::Escape: Key(KeyCode::Escape); break;
      case Close::PadB:
        Send({.type = InputEvent::Type::GamepadButtonDown, .gamepad = 1, .button = GamepadButton::B});
        Frames(1);
        Send({.type = InputEvent::Type::GamepadButtonUp, .gamepad = 1, .button = GamepadButton::B});
        Frames(1);
        break;
    }
    EXPECT_FALSE(MobileAds::panelShowing());
    EXPECT_FALSE(PanelOnScreen());
    EXPECT_EQ(reader->backs, 0) << "the back key that closed the advert stays with it";
  }
  Key(KeyCode::Escape);
  EXPECT_EQ(reader->backs, 1) << "with no advert up the back key reaches the menu";
}

TEST_F(AdvertOverlayTest, PressesOnThePanelDoNotReachTheScreenBeneath) {
  Button& play = BoundButton(canvas->transform(), "Play", {.size = {200, 100}});
  Key(KeyCode::RightArrow);
  ASSERT_EQ(ui.selected(), &play);
  ShowInterstitial();
  Click({640, 360});
  EXPECT_EQ(recorder->clicks, 0);
  Key(KeyCode::Return);  // nor does Enter use the control selected before the advert came up
  EXPECT_EQ(recorder->clicks, 0);
  MobileAds::ClosePanel();
  Frames(1);
  Click({640, 360});
  EXPECT_EQ(recorder->clicks, 1);
}

TEST_F(AdvertOverlayTest, BannerIsAStripAtTheTopWhileShown) {
  auto banner = BannerView::Create("unit", AdSize::Banner, AdPosition::Top);
  banner->LoadAd(AdRequest{});
  Frames(static_cast<int>(MobileAds::kLoadSeconds * 60) + 2);
  ASSERT_TRUE(MobileAds::shownBanner());
  ASSERT_TRUE(overlay->banner->activeInHierarchy());
  const ScreenRect& r = overlay->banner->GetComponent<RectTransform>()->rect();
  EXPECT_FLOAT_EQ(r.y + r.height, 720);
  EXPECT_FLOAT_EQ(r.x + r.width / 2, 640);

  // It takes presses that land on it, as a banner view does.
  BoundButton(canvas->transform(), "TopButton", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}});
  Click({640, 700});
  EXPECT_EQ(recorder->clicks, 0);

  banner->Destroy();
  Frames(1);
  EXPECT_FALSE(overlay->banner->activeInHierarchy());
  Click({640, 700});
  EXPECT_EQ(recorder->clicks, 1);
}
}  // namespace
