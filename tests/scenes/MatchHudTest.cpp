// The match HUD as the scene builds it: every widget handed to the HUD, the
// clock and the countdown, and a layout that keeps clear of the driving
// controls, the advert banner and the minimap on a wide and a 4:3 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "match/HudMenuManager.h"
#include "match/ReadyToGO.h"
#include "match/Timer.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Minimap.h"
#include "platform/render/Screen.h"
#include "platform/services/AdvertOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/ControlButton.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

namespace {
// Each test gets a freshly loaded stadium scene in soccer level 3, and the two canvas pointers are
// found again for it because they belong to that scene's objects.
class MatchHudTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    // Mode and level go in before the load, because the scene is built from them: the mission
    // title checked below must contain "LEVEL 3".
    MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE;
    MConstants::CurrentLevelNumber = 3;
    RegisterScenes();
    ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
    Frames(1);
    hudCanvas = GameObject::Find("HUD")->GetComponent<Canvas>();
    controlsCanvas = GameObject::Find("DrivingControls")->GetComponent<Canvas>();
  }
  void TearDown() override {
    // The mode and level are static and outlive the scene, so without this reset they would carry
    // over into whichever test runs next.
    MConstants::ResetToInitialValues();
    RuntimeFixture::TearDown();
  }
  GameObject& Widget(const char* name) const {
    Transform* t = hudCanvas->transform().Find(name);
    EXPECT_NE(t, nullptr) << name;
    return t->gameObject();
  }
  /// A widget's rectangle in screen pixels from the last layout.
  static ScreenRect Pixels(const GameObject& o, float scale) {
    // The rectangle is in canvas units, so position and size are both multiplied: x 100 and width
    // 40 at scale 0.5 become 50 and 20 pixels.
    ScreenRect r = o.GetComponent<RectTransform>()->rect();
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
  }
  // The comparisons are strict, so rectangles that merely share an edge count as apart: one from 0
  // to 10 and one starting at 10 fail 10 < 10.
  static bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }

  Canvas* hudCanvas = nullptr;
  Canvas* controlsCanvas = nullptr;
};

TEST_F(MatchHudTest, EveryWidgetIsHandedToItsComponent) {
  const HudMenuManager& hud = *HudMenuManager::instance;
  EXPECT_TRUE(hud.PlayerHealth && hud.missileFillImage && hud.jumpFillImage && hud.missileText);
  EXPECT_TRUE(hud.playerGoalScore && hud.OpponentGoalsScore && hud.goalImage && hud.goalsUI && hud.KickButton);
  EXPECT_TRUE(hud.levelInfo && hud.toScoreGoals && hud.toDestroyCars);
  EXPECT_TRUE(hud.gameOverMenu && hud.loading && hud.BlackCurtain && hud.reviveMenu);
  EXPECT_EQ(hud.MessageText.size(), 2u);
  EXPECT_EQ(hud.gameOverMenu->name, "GameOverMenu");
  EXPECT_FALSE(hud.gameOverMenu->activeSelf());
  EXPECT_FALSE(hud.KickButton->activeSelf());
  EXPECT_EQ(hud.missileText->text, "4");
  EXPECT_TRUE(Timer::Instance && Timer::Instance->timerLabel);
  const ReadyToGO& countdown = *hudCanvas->gameObject().GetComponent<ReadyToGO>();
  EXPECT_EQ(countdown.TextArray.size(), 4u);
  EXPECT_TRUE(countdown.blackImage && countdown.drivingControls && countdown.MissionInfo && countdown.Tutorial);
  EXPECT_TRUE(countdown.MissionInfo->activeSelf()) << "a soccer match opens on its mission panel";
  EXPECT_NE(Widget("Dialogs/MissionInfo").transform().Find("Title")->gameObject().GetComponent<Text>()->text.find("LEVEL 3"),
            std::string::npos);
}

TEST_F(MatchHudTest, TheHudKeepsClearOfTheControlsTheBannerAndTheMinimapAndStaysLegible) {
  // The mission guide takes the score's row in level mode, where the score is hidden.
  const char* hudWidgets[] = {"PauseButton", "Clock",      "Health",     "Missiles",   "GoalsUI", "LevelInfo",
                              "FireButton",  "JumpButton", "KickButton", "Message",    "GateArrow"};
  const char* controls[] = {"Left", "Right", "Brake", "Gas", "Nitro", "Handbrake", "Gear", "SteeringWheel"};
  for (const char* name : {"KickButton", "LevelInfo", "Message", "GateArrow"}) Widget(name).SetActive(true);
  struct Screen {
    int width, height;
  };
  float smallWindow = 0;  // the scale at 800 x 600
  for (const Screen s : {Screen{1280, 720}, Screen{800, 600}, Screen{720, 1280}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    hudCanvas->Layout(s.width, s.height);
    controlsCanvas->Layout(s.width, s.height);
    const float scale = hudCanvas->scaleFactor();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const Vector2 banner = AdvertOverlay::kBannerSize * scale;
    const ScreenRect bannerRect{(w - banner.x) / 2, h - banner.y, banner.x, banner.y};
    const Minimap minimapDefaults;
    // The map's side and gap are in reference pixels, scaled as the canvas is.
    const float layout = ::Screen::LayoutScale(w, h);
    const float side = minimapDefaults.side * layout, margin = minimapDefaults.margin * layout;
    const ScreenRect minimapRect{w - margin - side, h - margin - side, side, side};

    std::vector<ScreenRect> taken;
    for (const char* name : hudWidgets) {
      SCOPED_TRACE(name);
      const ScreenRect r = Pixels(Widget(name), scale);
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h) << "on the screen";
      EXPECT_FALSE(Overlap(r, bannerRect)) << "clear of the advert banner";
      EXPECT_FALSE(Overlap(r, minimapRect)) << "clear of the minimap";
      for (const char* control : controls) {
        Transform* c = controlsCanvas->transform().Find(control);
        ASSERT_NE(c, nullptr) << control;
        EXPECT_FALSE(Overlap(r, Pixels(c->gameObject(), scale))) << "clear of " << control;
      }
      for (const ScreenRect& other : taken) EXPECT_FALSE(Overlap(r, other)) << "clear of the other widgets";
      taken.push_back(r);
    }
    for (Text* text : hudCanvas->gameObject().GetComponentsInChildren<Text>(true))
      EXPECT_GE(text->fontSize * scale, 11.0f) << text->gameObject().name << " is readable";
    if (s.width == 800) smallWindow = scale;
    EXPECT_GE(scale, smallWindow) << "an upright phone's text is as large as a small window's";
  }
}
TEST_F(MatchHudTest, TheHudsLivelyPartsMoveAsTheyShould) {
  // HOW TO PLAY draws over the mission panel, whatever order they came in.
  Transform& dialogs = Widget("Dialogs").transform();
  EXPECT_GT(dialogs.Find("Tutorial")->GetSiblingIndex(), dialogs.Find("MissionInfo")->GetSiblingIndex());

  // The steering glyph over the turn buttons turns with the one held, left first.
  CarControls& controls = *controlsCanvas->gameObject().GetComponent<CarControls>();
  controls.SetEnabled(true);  // as the countdown leaves them
  controls.enableControlles();
  const Transform& glyph = *controlsCanvas->transform().Find("Left/SteeringHint/Glyph");
  const auto turn = [&](float left, float right) {
    controls.leftButton->held = left > 0;
    controls.rightButton->held = right > 0;
    Frames(30);
    const float z = glyph.localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  };
  EXPECT_GT(turn(1, 0), 20.0f) << "left: anticlockwise";
  EXPECT_LT(turn(0, 1), -20.0f);
  EXPECT_GT(turn(1, 1), 20.0f) << "both held: left";
  EXPECT_NEAR(turn(0, 0), 0.0f, 0.5f);

  // Blinking while shown: the ring round KICK while the magnet holds the ball,
  // the LOADING line while a match loads.
  struct Blinker {
    const char* widget;
    const char* part;
  } blinkers[] = {{"KickButton", "Halo"}, {"Loading", "Text"}};
  for (const Blinker& b : blinkers) {
    SCOPED_TRACE(b.widget);
    GameObject& widget = Widget(b.widget);
    widget.SetActive(true);
    const Graphic& part = *widget.transform().Find(b.part)->gameObject().GetComponent<Graphic>();
    Frames(6);
    EXPECT_TRUE(part.enabled()) << "shown first";
    Frames(18);  // 0.4 s in
    EXPECT_FALSE(part.enabled()) << "then hidden";
    Frames(18);
    EXPECT_TRUE(part.enabled()) << "then shown again";
    widget.SetActive(false);
  }
}
}  // namespace
