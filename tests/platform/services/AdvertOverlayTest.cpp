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
  bool PanelOnScreen() const { return overlay->panel.root->activeInHierarchy(); }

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
    // The advert plays a few seconds before it can be closed: a countdown
    // stands where the close control will be, and the back key waits.
    EXPECT_FALSE(overlay->closeButton->activeInHierarchy());
    EXPECT_EQ(overlay->closeCountdown->text, "Close in 3");
    Key(KeyCode::Escape);
    EXPECT_TRUE(MobileAds::panelShowing()) << "closed before the close was offered";
    Frames(static_cast<int>(MobileAds::kCloseDelaySeconds * 60));
    EXPECT_TRUE(overlay->closeButton->activeInHierarchy());
    EXPECT_FALSE(overlay->closeCountdown->gameObject().activeInHierarchy());
    switch (c.close) {
      case Close::Button: Click(CentreOf(overlay->panel.root->transform().Find("CloseButton")->gameObject())); break;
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
    EXPECT_EQ(reader->backs, 0) << "the back keys pressed on the advert stay with it";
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
  ASSERT_TRUE(overlay->banner.root->activeInHierarchy());
  const ScreenRect& r = overlay->banner.root->GetComponent<RectTransform>()->rect();
  EXPECT_FLOAT_EQ(r.y + r.height, 720);
  EXPECT_FLOAT_EQ(r.x + r.width / 2, 640);

  // It takes presses that land on it, as a banner view does.
  BoundButton(canvas->transform(), "TopButton", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}});
  Click({640, 700});
  EXPECT_EQ(recorder->clicks, 0);

  banner->Destroy();
  Frames(1);
  EXPECT_FALSE(overlay->banner.root->activeInHierarchy());
  Click({640, 700});
  EXPECT_EQ(recorder->clicks, 1);
}
TEST_F(AdvertOverlayTest, AdvertsShowTheirCreativeMarkedAsAnAdvert) {
  const HouseAd trucks{.title = "Monster Trucks", .line = "Big wheels", .icon = "Gear", .color = {0.8f, 0.4f, 0.1f, 1}};
  const HouseAd derby{.title = "Derby Arena", .line = "Last car running", .icon = "", .color = {0.6f, 0.1f, 0.5f, 1}};
  MobileAds::SetHouseAds({trucks, derby});
  auto banner = BannerView::Create("unit", AdSize::Banner, AdPosition::Top);
  banner->LoadAd(AdRequest{});
  ShowInterstitial();  // loads after the banner: the next creative in turn
  struct Case {
    const AdvertOverlay::Face& face;
    const HouseAd& ad;
  } cases[] = {{overlay->banner, trucks}, {overlay->panel, derby}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ad.title);
    ASSERT_TRUE(c.face.root->activeInHierarchy());
    EXPECT_EQ(c.face.title->text, c.ad.title);
    EXPECT_EQ(c.face.line->text, c.ad.line);
    EXPECT_EQ(c.face.icon->gameObject().activeSelf(), !c.ad.icon.empty());
    const Color shown = c.face.background->color;
    EXPECT_GT(shown.r, shown.b) << "drawn in the creative's colour";
    Transform* badge = c.face.root->transform().Find("AdBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Find("Text")->gameObject().GetComponent<Text>()->text, "Ad");
  }
}
}  // namespace
