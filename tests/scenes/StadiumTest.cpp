// The match scene built from the level file: every level of every mode is
// there and the one the session asks for is activated with its theme and
// scenery, the player's car at its spawn pose and the navigation mesh on its
// ground; in the free level the autopilot drives every car round the arena
// clear of the walls and stops on the game-over handbrake, and the minimap
// above the car shows ground wherever it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "RuntimeFixture.h"
#include "VectorExpect.h"
#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "platform/core/Mathf.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Minimap.h"
#include "platform/render/RenderSystem.h"
#include "presentation/SemiHurdleController.h"
#include "presentation/WeatherEffcetManager.h"
#include "platform/services/AdvertOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ControlButton.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/ChaseCamera.h"
#include "scenes/LevelFile.h"
#include "scenes/Scenes.h"
#include "scenes/ThemeLooks.h"
#include "scenes/SoccerArena.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"
#include "vehicles/Zelk_Demo.h"

namespace {
class StadiumTest : public RuntimeFixture {
 protected:
  void TearDown() override {
    SetMatchAutopilot(false);
    SetMatchStartsItself(false);
    MConstants::ResetToInitialValues();
    Minimap::ResetStoredHeight();
    RuntimeFixture::TearDown();
  }
};

using Mode = MConstants::GAME_MODES;
// The autopilot's circle round the free level's pitch, and the laps it must
// drive in a minute that starts with the countdown.
constexpr float kArenaCircle = 35.0f;
constexpr float kMinimumLaps = 3.0f;

const LevelSet& ShippedLevels() {
  static const LevelSet levels = [] {
    std::string error;
    auto set = LevelFile::Load(LevelFile::DefaultPath(), error);
    EXPECT_TRUE(set) << error;
    return set ? *set : LevelSet{};
  }();
  return levels;
}

const LevelData& DataOf(Mode mode, int number) {
  const LevelSet& levels = ShippedLevels();
  if (mode == Mode::FREE) return levels.freeLevel;
  return (mode == Mode::LEVEL ? levels.Levels : levels.SoccerModeLevels)[number - 1];
}

const char* ThemeName(EnvSetting theme) {
  const char* names[] = {"WOOD", "SCIFI", "METAL"};
  return names[static_cast<int>(theme)];
}

void LoadMatch(Mode mode, int number) {
  MConstants::CurrentGameMode = mode;
  MConstants::CurrentLevelNumber = number;
  RegisterScenes();
  ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
  Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);  // the director creates the car in its Start
}

TEST_F(StadiumTest, EveryModeStartsItsLevelInItsThemeWithTheCarAtItsSpawnPose) {
  struct Case {
    Mode mode;
    int number;
    const char* level;
  } cases[] = {
      {Mode::FREE, 5, "FreeLevel"},     {Mode::SOCCER_MODE, 3, "SoccerLevel3"}, {Mode::SOCCER_MODE, 14, "SoccerLevel14"},
      {Mode::LEVEL, 1, "Level1"},       {Mode::LEVEL, 8, "Level8"},             {Mode::LEVEL, 15, "Level15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    LoadMatch(c.mode, c.number);
    const LevelData& data = DataOf(c.mode, c.number);
    LevelsManager& manager = *LevelsManager::instance;
    ASSERT_EQ(manager.Levels.size(), 15u);
    ASSERT_EQ(manager.SoccerModeLevels.size(), 15u);
    int active = 0;
    for (Level* level : GameObject::FindObjectsOfType<Level>()) {
      ++active;
      EXPECT_EQ(level->gameObject().name, c.level) << "the only level active";
    }
    EXPECT_EQ(active, 1);
    Level& level = *manager.CurrentLevel();
    EXPECT_EQ(level.missionStatement, data.missionStatement);
    EXPECT_EQ(level.levelEnvSetting, data.levelEnvSetting);
    EXPECT_EQ(manager.SpwanPoints.size(), data.SpwanPoints.size());
    ASSERT_EQ(level.CamerasList.size(), 4u);
    for (const Handle<GameObject>& camera : level.CamerasList) EXPECT_FALSE(camera->activeSelf()) << "until the countdown";

    ASSERT_TRUE(Zelk_Demo::instance->Player);
    const Transform& car = Zelk_Demo::instance->Player->transform();
    EXPECT_LT(Vector3::Distance(car.position(), data.LastKnownPosition.position + Vector3::up()), 0.05f);
    EXPECT_NEAR(car.eulerAngles().y, data.LastKnownPosition.rotation.y, 0.1f);

    const ThemeLooks& looks = LooksOf(data.levelEnvSetting);
    // The theme's sky, unless the match drew bad weather.
    const WeatherEffcetManager* weather = GameObject::FindObjectOfType<WeatherEffcetManager>();
    EXPECT_TRUE(RenderSettings::skybox == looks.sky || (weather && RenderSettings::skybox == weather->rainyDaySkyBox));
    const bool levelMode = c.mode == Mode::LEVEL;
    EXPECT_EQ(GameObject::Find("LevelGround") != nullptr, levelMode);
    for (EnvSetting theme : {EnvSetting::WOOD, EnvSetting::SCIFI, EnvSetting::METAL}) {
      const bool shown = GameObject::Find(std::string("SoccerArena ") + ThemeName(theme)) != nullptr;
      EXPECT_EQ(shown, !levelMode && theme == data.levelEnvSetting) << ThemeName(theme);
    }
    EXPECT_EQ(GameObject::Find("FreeModeScenery") != nullptr, c.mode == Mode::FREE);
    if (levelMode) {
      EXPECT_EQ(manager.EnvMeshList[0]->material, manager.levelMaterial[static_cast<int>(data.levelEnvSetting)]);
      EXPECT_EQ(GameObject::Find("Track")->transform().childCount(), static_cast<int>(data.track.size()));
    }
  }
}

TEST_F(StadiumTest, TheNavigationMeshCoversTheActiveLevelsGroundOnly) {
  Navigation::Get();
  const Vector3 arenaCentre{0, 0, 10}, fieldCorner{92, 0, -92};
  LoadMatch(Mode::SOCCER_MODE, 1);
  const NavMesh& mesh = Navigation::Get().mesh();
  EXPECT_TRUE(mesh.SamplePosition(arenaCentre, 1.0f)) << "the pitch";
  EXPECT_TRUE(mesh.SamplePosition({0, 0, -SoccerArena::kHalfLength - 3}, 1.0f)) << "inside a goal";
  EXPECT_FALSE(mesh.SamplePosition(fieldCorner, 1.0f)) << "the mission field is not there";
  LoadMatch(Mode::LEVEL, 4);
  EXPECT_TRUE(mesh.SamplePosition(fieldCorner, 1.0f)) << "the mission field";
  EXPECT_TRUE(mesh.SamplePosition(DataOf(Mode::LEVEL, 4).LastKnownPosition.position, 1.0f)) << "the track";
  Navigation::Get().Clear();
}

TEST_F(StadiumTest, ASoccerLevelHasTwoGoalsAndTheBallAtKickOff) {
  LoadMatch(Mode::SOCCER_MODE, 6);
  GameObject* ours = GameObject::Find(SoccerArena::kPlayerGoal);
  GameObject* theirs = GameObject::Find(SoccerArena::kOpponentGoal);
  ASSERT_TRUE(ours && theirs);
  EXPECT_LT(ours->transform().position().z, -SoccerArena::kHalfLength) << "the player defends -z, behind the line";
  EXPECT_GT(theirs->transform().position().z, SoccerArena::kHalfLength);
  EXPECT_TRUE(ours->GetComponent<BoxCollider>()->isTrigger());
  GameObject& ball = *LevelsManager::instance->RocketBall;
  EXPECT_TRUE(ball.activeSelf());
  ExpectAtKickOff(ball.transform().position(), DataOf(Mode::SOCCER_MODE, 6).ballPostion, 0.05f);
  int ballTriggers = 0;
  for (GameObject* o : Runtime::Get().objects()) ballTriggers += o->activeInHierarchy() && o->tag == Tags::BallTrigger;
  EXPECT_EQ(ballTriggers, static_cast<int>(DataOf(Mode::SOCCER_MODE, 6).ballTriggers.size()));
}

TEST_F(StadiumTest, TheThreeThemesLookDifferent) {
  RenderSystem render;
  std::string error;
  if (!render.Open(WindowDef{.title = "themes", .width = 320, .height = 180, .vsync = false}, error))
    GTEST_SKIP() << "offscreen OpenGL is not available here: " << error;
  Color sky[3], ground[3];
  for (int n = 1; n <= 3; ++n) {  // soccer levels 1, 2 and 3 wear WOOD, SCIFI and METAL
    ASSERT_EQ(static_cast<int>(DataOf(Mode::SOCCER_MODE, n).levelEnvSetting), n - 1);
    LoadMatch(Mode::SOCCER_MODE, n);
    HudMenuManager::instance->gameObject().SetActive(false);  // the field itself, without the HUD over it
    // On a clear day: a bad day's grey or white sky may come close to another theme's.
    GameObject::FindObjectOfType<WeatherEffcetManager>()->ApplyWeather(0);
    render.DrawFrame();
    Frames(1);
    render.DrawFrame();
    sky[n - 1] = render.ReadPixel(160, 170);
    ground[n - 1] = render.ReadPixel(100, 50);
  }
  auto apart = [](Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.3f; };
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b) {
      EXPECT_TRUE(apart(sky[a], sky[b])) << "skies " << a << " and " << b;
      EXPECT_TRUE(apart(ground[a], ground[b])) << "grounds " << a << " and " << b;
    }
}

TEST_F(StadiumTest, AMatchThatStartsItselfRunsWithTheIdleCarUntouched) {
  // Both start from the mission panel: the first mission, and every soccer level after its countdown.
  for (const auto& [mode, level] : {std::pair{Mode::LEVEL, 1}, std::pair{Mode::SOCCER_MODE, 4}}) {
    SCOPED_TRACE(level);
    TearDown();
    SetUp();
    MConstants::CurrentGameMode = mode;
    MConstants::CurrentLevelNumber = level;
    RegisterScenes();
    SetMatchStartsItself(true);
    ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
    RunGameSeconds(0.1);
    GameObject& car = *Zelk_Demo::instance->Player;
    const Vector3 spawn = car.transform().position();
    EXPECT_FALSE(MConstants::isGameStart) << "START is pressed half a second in, as a player would";
    RunGameSeconds(9.0);
    EXPECT_TRUE(MConstants::isGameStart);
    EXPECT_EQ(GameObject::Find("Autopilot"), nullptr) << "nobody drives the car";
    const CarController& controller = *car.GetComponent<CarController>();
    EXPECT_EQ(controller.gasInput, 0.0f);
    EXPECT_EQ(controller.steerInput, 0.0f);
    if (mode == Mode::LEVEL) {
      const Vector3 moved = car.transform().position() - spawn;
      EXPECT_LT(Vector3(moved.x, 0, moved.z).magnitude(), 0.3f) << "it stands where it was dropped";
    }
  }
}

/// Loads the free level with the autopilot at the wheel of garage car `index`.
GameObject& DriveInArena(int index) {
  MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
  RegisterScenes();
  SetMatchAutopilot(true);
  EXPECT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
  Zelk_Demo::instance->selectedCarIndex = index;
  Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
  return *Zelk_Demo::instance->Player;
}

TEST_F(StadiumTest, TheAutopilotDrivesEveryCarAroundTheFreeLevelsArenaClearOfTheWalls) {
  constexpr float kSample = 0.1f;  // seconds between looks
  for (int index = 0; index < 5; ++index) {
    GameObject& car = DriveInArena(index);
    SCOPED_TRACE(car.name);
    // The autopilot's own laps: the free level's AI cars, which hunt the
    // player's car and knock it off its line, are taken off the pitch.
    for (TavikSmartAICar* ai : GameObject::FindObjectsOfType<TavikSmartAICar>(true)) Destroy(ai->gameObject());
    EXPECT_EQ(ChaseCamera::instance->target(), &car.transform());
    const Minimap& minimap = *GameObject::Find("MiniMap")->GetComponent<Minimap>();

    float fastest = 0.0f, travelled = 0.0f, lowestUp = 1.0f;
    int samples = 0, nearWall = 0;
    Vector3 last = car.transform().position();
    for (float t = 0; t < 60.0f; t += kSample) {
      RunGameSeconds(kSample);
      const Vector3 now = car.transform().position();
      travelled += Vector3::Distance(now, last);
      last = now;
      fastest = std::max(fastest, HudMenuManager::PlayerSpeed);
      lowestUp = std::min(lowestUp, car.transform().up().y);
      ++samples;
      const float toWall =
          std::min(SoccerArena::kHalfWidth - std::abs(now.x), SoccerArena::kHalfLength - std::abs(now.z));
      if (toWall < 3.0f) ++nearWall;
    }
    EXPECT_LT(Vector3::Distance(minimap.transform().position(), last + Vector3{0, minimap.height(), 0}), 0.01f)
        << "the minimap keeps above the car";
    EXPECT_LT(nearWall, samples / 100) << "within 3 m of a wall for " << nearWall << " of " << samples << " looks";
    EXPECT_GT(lowestUp, std::cos(15.0f * Mathf::Deg2Rad)) << "on its wheels, leaning no more than a bend asks";
    EXPECT_GT(travelled, kMinimumLaps * 2 * Mathf::PI * kArenaCircle) << "laps of the pitch after the countdown";
    EXPECT_GT(fastest, 45.0f) << "as fast as the pitch's circle allows";
  }
}

TEST_F(StadiumTest, AtTheGameOverTheAutopilotLetsTheHandbrakeStopTheCar) {
  for (int index : {0, 4}) {  // front-drive and all-wheel drive: the handbrake holds only the rear wheels
    GameObject& car = DriveInArena(index);
    SCOPED_TRACE(car.name);
    // At speed when the match ends: no AI car may ram it to a stop first.
    for (TavikSmartAICar* ai : GameObject::FindObjectsOfType<TavikSmartAICar>(true)) Destroy(ai->gameObject());
    RunGameSeconds(14.0);  // the countdown, then driving
    ASSERT_GT(HudMenuManager::PlayerSpeed, 30.0f);
    const CarController& controller = *car.GetComponent<CarController>();
    CarControls& controls = *GameObject::FindObjectOfType<CarControls>();
    // The control set switched off feeds nothing, and nor does its stand-in.
    controls.SetEnabled(false);
    RunGameSeconds(0.5);
    EXPECT_EQ(controller.gasInput, 0.0f);
    controls.SetEnabled(true);
    RunGameSeconds(2.0);
    ASSERT_GT(controller.gasInput, 0.0f) << "driving again";
    controls.isHandBreakByGameOver = true;
    RunGameSeconds(5.0);
    EXPECT_EQ(controller.handbrakeInput, 1.0f);
    EXPECT_EQ(controller.gasInput, 0.0f);
    EXPECT_LT(controller.speed(), 1.0f) << "stopped behind the results screen";
    const Vector3 stopped = car.transform().position();
    RunGameSeconds(3.0);
    EXPECT_LT(Vector3::Distance(car.transform().position(), stopped), 0.2f) << "and stays";
  }
}

bool Near(Color a, Color b) {
  return std::fabs(a.r - b.r) < 0.06f && std::fabs(a.g - b.g) < 0.06f && std::fabs(a.b - b.b) < 0.06f;
}
// Something of the world, not the map's dark background.
bool Ground(Color c) { return !Near(c, {0.08f, 0.1f, 0.12f, 1}); }

TEST_F(StadiumTest, TheMinimapShowsTheWorldToItsEdgesAndAnArrowWhereTheCarHeads) {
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
    // Until the match starts the HUD dims the whole screen, the map with it.
    GameObject::Find("BlackImage")->SetActive(false);
    minimap.SetHeight(c.mapHeight);
    if (c.overCorner) {
      GameObject& corner = GameObject::Create("Corner");
      corner.transform().SetPosition({SoccerArena::kHalfWidth - 2, 0, SoccerArena::kHalfLength - 2});
      corner.transform().SetEulerAngles({0, 90, 0});
      minimap.SetTarget(corner);
    }
    render.DrawFrame();  // the window's size reaches the screen maths
    Frames(1);
    render.DrawFrame();

    const auto [x, y, width, height] = minimap.gameObject().GetComponent<Camera>()->pixelRect();
    EXPECT_EQ(width, height) << "square";
    std::string notGround;  // the edge samples that show the background
    for (int i = 0; i <= 8; ++i) {
      const int along = i * (width - 3) / 8 + 1;
      const std::pair<const char*, std::array<int, 2>> samples[] = {{"bottom", {x + along, y + 1}},
                                                                   {"top", {x + along, y + height - 2}},
                                                                   {"left", {x + 1, y + along}},
                                                                   {"right", {x + width - 2, y + along}}};
      for (const auto& [edge, p] : samples)
        if (!Ground(render.ReadPixel(p[0], p[1]))) notGround += " " + std::string(edge) + "@" + std::to_string(along);
    }
    EXPECT_EQ(notGround, "");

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
TEST_F(StadiumTest, TheControlsAndTheMinimapStayLegibleAndApartOnEveryScreen) {
  struct Box {
    std::string name;
    ScreenRect r;
  };
  auto overlap = [](const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  RegisterScenes();
  // A mission past the first starts at once: the controls are up from the first frame.
  for (auto [width, height] : {std::pair{800, 600}, {1280, 720}, {1920, 1080}, {720, 1280}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Runtime::Get().Reset();
    MConstants::CurrentGameMode = Mode::LEVEL;
    MConstants::CurrentLevelNumber = 3;
    RenderSystem render;
    std::string error;
    if (!render.Open(WindowDef{.title = "layout", .width = width, .height = height, .vsync = false}, error))
      GTEST_SKIP() << "offscreen OpenGL is not available here: " << error;
    CreateSurvivingServices();
    ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
    Frames(80);  // the test banner loads a second after the start
    const auto overlays = GameObject::FindObjectsOfType<AdvertOverlay>(true);
    ASSERT_EQ(overlays.size(), 1u);
    const GameObject* banner = overlays[0]->banner.root.get();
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
        if (label && owner) {
          EXPECT_GE(label->fontSize * canvas->scaleFactor(), 14.0f) << "the key label of " << owner->gameObject().name;
        }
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

namespace {
TEST_F(StadiumTest, TheWalkersYardsHurdlesTakeTurnsOnTheRoad) {
  LoadMatch(Mode::LEVEL, 9);
  const SemiHurdleController* hurdles = GameObject::FindObjectOfType<SemiHurdleController>();
  ASSERT_TRUE(hurdles);
  ASSERT_EQ(hurdles->List1.size() + hurdles->List2.size(), DataOf(Mode::LEVEL, 9).hurdles.size());
  ASSERT_FALSE(hurdles->List1.empty() || hurdles->List2.empty());
  const auto standing = [](const std::vector<Handle<GameObject>>& group) {
    int up = 0;
    for (const Handle<GameObject>& h : group) up += h->activeInHierarchy() && h->GetComponent<BoxCollider>() != nullptr;
    return up;
  };
  const int first = static_cast<int>(hurdles->List1.size()), second = static_cast<int>(hurdles->List2.size());
  // From the start the first group stands, then every ten seconds the other.
  for (int beat = 0; beat < 3; ++beat) {
    const bool firstStands = beat % 2 == 0;
    EXPECT_EQ(standing(hurdles->List1), firstStands ? first : 0) << "beat " << beat;
    EXPECT_EQ(standing(hurdles->List2), firstStands ? 0 : second) << "beat " << beat;
    for (int i = 0; i < 600; ++i) Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
  }
}
}  // namespace

namespace {
TEST_F(StadiumTest, TheAimPointerShowsTheWayToTheBallAndStaysAwayInMissions) {
  LoadMatch(Mode::SOCCER_MODE, 2);
  for (int i = 0; i < 3; ++i) Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
  GameObject& car = *LevelsManager::instance->player;
  const Transform* pointer = car.transform().Find("AimPointer");
  ASSERT_TRUE(pointer);
  ASSERT_TRUE(pointer->gameObject().activeInHierarchy());
  const Vector3 ball = LevelsManager::instance->RocketBall->transform().position();
  ASSERT_GT(Vector3::Distance(pointer->position(), ball), 15.0f) << "the kick-off is far enough for it to show";
  Vector3 toBall = ball - pointer->position();
  toBall.y = 0;
  Vector3 heading = pointer->forward();
  heading.y = 0;
  EXPECT_LT(Vector3::Angle(heading, toBall), 2.0f);
  EXPECT_TRUE(pointer->gameObject().GetComponentInChildren<MeshRenderer>()->enabled());

  LoadMatch(Mode::LEVEL, 2);
  Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
  const Transform* put = LevelsManager::instance->player->transform().Find("AimPointer");
  ASSERT_TRUE(put);
  EXPECT_FALSE(put->gameObject().activeSelf()) << "missions have no ball to point at";
}
}  // namespace
