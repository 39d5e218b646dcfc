// The match scene's arena: the director puts the player's car in it, with
// the autopilot every car drives laps around the arena on its own, clear of
// the walls, and stops on the game-over handbrake; the minimap above the car
// shows ground wherever it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "RuntimeFixture.h"
#include "match/HudMenuManager.h"
#include "platform/core/Mathf.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Minimap.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AdvertOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ControlButton.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/ChaseCamera.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"
#include "vehicles/Zelk_Demo.h"

namespace {
class DrivingArenaTest : public RuntimeFixture {
 protected:
  void TearDown() override {
    SetMatchAutopilot(false);
    MConstants::ResetToInitialValues();
    Minimap::ResetStoredHeight();
    RuntimeFixture::TearDown();
  }
};

/// Loads the arena with the autopilot at the wheel of garage car `index`.
GameObject& DriveInArena(int index) {
  MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
  RegisterScenes();
  SetMatchAutopilot(true);
  EXPECT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
  Zelk_Demo::instance->selectedCarIndex = index;
  Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
  return *Zelk_Demo::instance->Player;
}

TEST_F(DrivingArenaTest, TheAutopilotDrivesEveryCarAroundTheArenaClearOfTheWalls) {
  constexpr float kWallFace = 79.5f;  // the walls' inner faces, from the centre
  constexpr float kSample = 0.1f;     // seconds between looks
  for (int index = 0; index < 5; ++index) {
    GameObject& car = DriveInArena(index);
    SCOPED_TRACE(car.name);
    EXPECT_EQ(ChaseCamera::instance->target(), &car.transform());
    const Minimap& minimap = *GameObject::Find("MiniMap")->GetComponent<Minimap>();

    float fastest = 0.0f, travelled = 0.0f, lowestUp = 1.0f;
    int samples = 0, nearWall = 0;
    Vector3 last = car.transform().position();
    for (float t = 0; t < 60.0f; t += kSample) {
      Runtime::Get().RunGameSeconds(kSample);
      const Vector3 now = car.transform().position();
      travelled += Vector3::Distance(now, last);
      last = now;
      fastest = std::max(fastest, HudMenuManager::PlayerSpeed);
      lowestUp = std::min(lowestUp, car.transform().up().y);
      ++samples;
      if (kWallFace - std::max(std::abs(now.x), std::abs(now.z)) < 3.0f) ++nearWall;
    }
    EXPECT_LT(Vector3::Distance(minimap.transform().position(), last + Vector3{0, minimap.height(), 0}), 0.01f)
        << "the minimap keeps above the car";
    EXPECT_LT(nearWall, samples / 100) << "within 3 m of a wall for " << nearWall << " of " << samples << " looks";
    EXPECT_GT(lowestUp, std::cos(15.0f * Mathf::Deg2Rad)) << "on its wheels, leaning no more than a bend asks";
    EXPECT_GT(travelled, 800.0f);
    EXPECT_GT(fastest, 50.0f);
  }
}

TEST_F(DrivingArenaTest, AtTheGameOverTheAutopilotLetsTheHandbrakeStopTheCar) {
  for (int index : {0, 4}) {  // front-drive and all-wheel drive: the handbrake holds only the rear wheels
    GameObject& car = DriveInArena(index);
    SCOPED_TRACE(car.name);
    Runtime::Get().RunGameSeconds(10.0);
    ASSERT_GT(HudMenuManager::PlayerSpeed, 30.0f);
    const CarController& controller = *car.GetComponent<CarController>();
    CarControls& controls = *GameObject::FindObjectOfType<CarControls>();
    // The control set switched off feeds nothing, and nor does its stand-in.
    controls.SetEnabled(false);
    Runtime::Get().RunGameSeconds(0.5);
    EXPECT_EQ(controller.gasInput, 0.0f);
    controls.SetEnabled(true);
    Runtime::Get().RunGameSeconds(2.0);
    ASSERT_GT(controller.gasInput, 0.0f) << "driving again";
    controls.isHandBreakByGameOver = true;
    Runtime::Get().RunGameSeconds(5.0);
    EXPECT_EQ(controller.handbrakeInput, 1.0f);
    EXPECT_EQ(controller.gasInput, 0.0f);
    EXPECT_LT(controller.speed(), 1.0f) << "stopped behind the results screen";
    const Vector3 stopped = car.transform().position();
    Runtime::Get().RunGameSeconds(3.0);
    EXPECT_LT(Vector3::Distance(car.transform().position(), stopped), 0.2f) << "and stays";
  }
}

// A pixel of the grass (a lit green), not the map's dark background.
bool Grass(Color c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; }
bool Near(Color a, Color b) {
  return std::fabs(a.r - b.r) < 0.06f && std::fabs(a.g - b.g) < 0.06f && std::fabs(a.b - b.b) < 0.06f;
}

TEST_F(DrivingArenaTest, TheMinimapShowsGrassToItsEdgesAndAnArrowWhereTheCarHeads) {
  struct Case {
    int width, height;  // of the window
    bool overCorner;    // the map follows a point in a corner of the arena, heading east, instead of the car
    float mapHeight;
  };
  const Case cases[] = {
      {640, 360, false, 90},                   // the opening view
      {400, 300, false, Minimap::kMaxHeight},  // 4:3, as far out as the player can zoom
      {300, 400, true, Minimap::kMaxHeight},   // portrait, the widest view from the arena's edge
  };
  MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
  RegisterScenes();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.overCorner ? " over a corner" : ""));
    RenderSystem render;
    std::string error;
    if (!render.Open(WindowDef{.title = "minimap", .width = c.width, .height = c.height, .vsync = false}, error))
      GTEST_SKIP() << "offscreen OpenGL is not available here: " << error;
    ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
    Frames(1);
    Minimap& minimap = *GameObject::Find("MiniMap")->GetComponent<Minimap>();
    minimap.SetHeight(c.mapHeight);
    if (c.overCorner) {
      GameObject& corner = GameObject::Create("Corner");
      corner.transform().SetPosition({78, 0, 78});
      corner.transform().SetEulerAngles({0, 90, 0});
      minimap.SetTarget(corner);
    }
    render.DrawFrame();  // the window's size reaches the screen maths
    Frames(1);
    render.DrawFrame();

    const auto [x, y, width, height] = minimap.gameObject().GetComponent<Camera>()->pixelRect();
    EXPECT_EQ(width, height) << "square";
    std::string notGrass;  // the edge samples that show something else
    for (int i = 0; i <= 8; ++i) {
      const int along = i * (width - 3) / 8 + 1;
      const std::pair<const char*, std::array<int, 2>> samples[] = {{"bottom", {x + along, y + 1}},
                                                                   {"top", {x + along, y + height - 2}},
                                                                   {"left", {x + 1, y + along}},
                                                                   {"right", {x + width - 2, y + along}}};
      for (const auto& [edge, p] : samples)
        if (!Grass(render.ReadPixel(p[0], p[1]))) notGrass += " " + std::string(edge) + "@" + std::to_string(along);
    }
    EXPECT_EQ(notGrass, "");

    // The arrow: on the followed object, its tip ahead of it and its base behind.
    const Transform& followed = minimap.target->transform();
    const Camera& camera = *minimap.gameObject().GetComponent<Camera>();
    const Vector3 at = camera.WorldToScreenPoint(followed.position());
    EXPECT_TRUE(Near(render.ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y)), minimap.markerColor));
    minimap.markerSize = 0.25f;  // large, so that its shape spans many pixels
    render.DrawFrame();
    const float length = minimap.markerSize * static_cast<float>(height);
    const Vector3 ahead = followed.forward();
    auto pixel = [&](float along) {
      return render.ReadPixel(static_cast<int>(at.x + ahead.x * along * length),
                              static_cast<int>(at.y + ahead.z * along * length));
    };
    EXPECT_TRUE(Near(pixel(0.45f), minimap.markerColor)) << "the tip";
    EXPECT_FALSE(Near(pixel(-0.45f), minimap.markerColor)) << "the base ends nearer the middle";
    EXPECT_TRUE(Near(pixel(-0.3f), minimap.markerColor)) << "the base";
    minimap.SetHidden(true);
    render.DrawFrame();
    EXPECT_FALSE(Near(pixel(0), minimap.markerColor)) << "hidden with the map";
  }
}
// On a small, a wide and a portrait window alike, each driving button names
// its keys in letters large enough to read, and the buttons, the minimap and
// the advert banner never cover each other.
TEST_F(DrivingArenaTest, TheControlsAndTheMinimapStayLegibleAndApartOnEveryScreen) {
  struct Box {
    std::string name;
    ScreenRect r;
  };
  auto overlap = [](const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  RegisterScenes();
  for (auto [width, height] : {std::pair{800, 600}, {1280, 720}, {1920, 1080}, {720, 1280}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Runtime::Get().Reset();
    RenderSystem render;
    std::string error;
    if (!render.Open(WindowDef{.title = "layout", .width = width, .height = height, .vsync = false}, error))
      GTEST_SKIP() << "offscreen OpenGL is not available here: " << error;
    CreateSurvivingServices();
    ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
    Frames(80);  // the test banner loads a second after the start
    const auto overlays = GameObject::FindObjectsOfType<AdvertOverlay>(true);
    ASSERT_EQ(overlays.size(), 1u);
    const GameObject* banner = overlays[0]->banner.get();
    ASSERT_TRUE(banner && banner->activeSelf());
    render.DrawFrame();
    Frames(1);
    render.DrawFrame();

    std::vector<Box> boxes;  // what must stay apart, in pixels from the bottom-left corner
    for (Canvas* canvas : Canvas::enabledCanvases())
      for (const Canvas::Element& e : canvas->elements()) {
        GameObject& object = e.graphic->gameObject();
        if (object.GetComponent<ControlButton>() || &object == banner) boxes.push_back({object.name, e.rect});
        const Text* label = object.GetComponent<Text>();
        const ControlButton* owner = object.GetComponentInParent<ControlButton>();
        if (label && owner)
          EXPECT_GE(label->fontSize * canvas->scaleFactor(), 14.0f) << "the key label of " << owner->gameObject().name;
      }
    const auto [x, y, w, h] = GameObject::Find("MiniMap")->GetComponent<Camera>()->pixelRect();
    boxes.push_back({"MiniMap", {float(x), float(y), float(w), float(h)}});
    ASSERT_GE(boxes.size(), 6u);
    for (const Box& b : boxes) {
      EXPECT_GE(b.r.x, 0) << b.name;
      EXPECT_GE(b.r.y, 0) << b.name;
      EXPECT_LE(b.r.x + b.r.width, width + 0.5f) << b.name;
      EXPECT_LE(b.r.y + b.r.height, height + 0.5f) << b.name;
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(overlap(boxes[i].r, boxes[j].r)) << boxes[i].name << " and " << boxes[j].name;
    EXPECT_GE(w, 100) << "the map is big enough to read";
  }
}
}  // namespace
