#include "scenes/MenuScene.h"

#include <memory>

#include "menus/MainMenuManager.h"
#include "menus/SettingMenuManger.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/SpriteSheet.h"
#include "presentation/MenuZombie.h"
#include "scenes/MatchWeather.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/PlayerCars.h"
#include "scenes/ProfileTemplate.h"
#include "scenes/SceneLooks.h"
#include "scenes/UiKit.h"
#include "scenes/WalkingFigure.h"

namespace {
constexpr int kMenusSortingOrder = 0;
constexpr int kPopupsSortingOrder = 20;
constexpr float kTurnSeconds = 14.0f;  // one turn of the turntable

}  // namespace

std::shared_ptr<const AnimatorController> TurntableSpin() {
  static const auto spin = std::make_shared<const AnimatorController>(AnimatorController{
      .states = {{.name = "Turn",
                  .clip = {.length = kTurnSeconds,
                           .loop = true,
                           .curves = {{.property = AnimatedProperty::Rotation,
                                       .keys = {{0, {0, 150, 0}}, {kTurnSeconds, {0, 510, 0}}}}}}}}});
  return spin;
}

Transform& BuildTurntable(Transform& parent, float diameter) {
  Shape("TurntableRim", PrimitiveType::Cylinder, Colored({0.95f, 0.75f, 0.15f, 1}), {0, 0.08f, 0},
        {diameter + 0.4f, 0.08f, diameter + 0.4f}, parent);
  Shape("Turntable", PrimitiveType::Cylinder, Colored({0.16f, 0.18f, 0.24f, 1}), {0, 0.14f, 0},
        {diameter, 0.1f, diameter}, parent);
  // The cars stand on the turntable's top; an unscaled parent of their own.
  GameObject& stand = GameObject::Create("Stand", &parent);
  stand.transform().SetLocalPosition({0, 0.24f, 0});
  return stand.transform();
}

namespace {

// A light haze, so that the far lawn meets the sky.
constexpr float kShowroomFog = 0.006f;

/// The showroom: turf, the turntable with its rim, goals either side, the
/// light and the camera, and the exit the cars drive off to.
Transform& BuildShowroom(Transform*& exit) {
  GameObject& root = GameObject::Create("Showroom");
  Transform& parent = root.transform();
  UseDaySky();
  Shape("Ground", PrimitiveType::Plane, Turf({12, 12}), {0, 0, 0}, {14, 1, 14}, parent);
  Transform& stand = BuildTurntable(parent, 7.0f);
  const auto goalColour = Colored(Color::white());
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 11.0f;
    Shape("GoalPostNear", PrimitiveType::Cylinder, goalColour, {x, 1.5f, 5.5f}, {0.3f, 1.5f, 0.3f}, parent);
    Shape("GoalPostFar", PrimitiveType::Cylinder, goalColour, {x, 1.5f, 12.5f}, {0.3f, 1.5f, 0.3f}, parent);
    Shape("GoalBar", PrimitiveType::Cube, goalColour, {x, 3.0f, 9.0f}, {0.3f, 0.3f, 7.3f}, parent);
  }
  Shape("Ball", PrimitiveType::Sphere, Colored({0.95f, 0.95f, 0.95f, 1}), {-5.5f, 1.0f, 6.0f}, {2, 2, 2}, parent);

  // A walker from the missions lurks by the far goal, roaring now and then.
  GameObject& figure = GameObject::Create("MenuZombie", &parent);
  figure.transform().SetLocalPosition({6.5f, 0, 6.5f});
  figure.transform().SetLocalEulerAngles({0, 215, 0});
  AudioSource& roar = figure.AddComponent<AudioSource>();
  roar.clip = &SynthesizedClips::Get().zombieRoar;
  roar.volume = 0.6f;
  figure.AddComponent<MenuZombie>().zombieSource = roar;
  BuildWalkingFigure(figure, MenuFigureController());

  // The menus' music, set by the player's music volume.
  AudioSource& music = GameObject::Create("MenuMusic", &parent).AddComponent<AudioSource>();
  music.clip = &SynthesizedClips::Get().menuTune;
  music.loop = true;
  music.music = true;
  music.volume = 0.5f;
  music.playOnAwake = true;

  GameObject& exitPoint = GameObject::Create("Exit", &parent);
  exitPoint.transform().SetLocalPosition({16, 0.25f, 3});
  exit = &exitPoint.transform();

  GameObject& sun = GameObject::Create("Directional Light", &parent);
  sun.transform().SetLocalEulerAngles({50, -30, 0});
  sun.AddComponent<Light>().shadows = true;
  RenderSettings::ambientLight = kClearDayAmbientLight;
  RenderSettings::fogDensity = kShowroomFog;
  GameObject& camera = GameObject::Create("Main Camera", &parent);
  camera.tag = Camera::kMainCameraTag;
  camera.transform().SetLocalPosition({0, 3.4f, -9.0f});
  camera.transform().LookAt({0, 0.9f, 0});
  camera.AddComponent<Camera>();
  return stand;
}

/// The strip across the top: the back button on the left, gold, cash and rank on the right.
void BuildTopBar(MainMenuManager& menu, Transform& root) {
  using namespace ui;
  Button& back = IconButton(root, "BACK", "ArrowLeft", At({0, 1}, {24, -20}, {76, 76}, {0, 1}), kGrey);
  back.onClick.AddOperation(menu, "handleBackMenu");
  menu.backButton = back.gameObject();

  // Right of the advert banner, which takes the top centre. Gold and cash
  // each get a row wide enough for six figures; the rank stands beside them.
  Image& bar = Panel(root, "Wallet", At({1, 1}, {-20, -20}, {300, 124}, {1, 1}));
  Transform& t = bar.transform();
  menu.PlayerGoldText = CoinFigure(t, "Gold", At({0, 1}, {14, -8}, {196, 52}, {0, 1}), kGold, 30);
  menu.PlayerCashText = CoinFigure(t, "Cash", At({0, 1}, {14, -64}, {196, 52}, {0, 1}), kCash, 30);
  Label(t, "RankLabel", At({1, 1}, {-10, -14}, {80, 36}, {1, 1}), "RANK", 22, kMuted, TextAnchor::MiddleCenter);
  menu.PlayerRankText = Label(t, "Rank", At({1, 1}, {-10, -54}, {80, 52}, {1, 1}), "1", 34, kInk, TextAnchor::MiddleCenter);
}
}  // namespace

void BuildMenuScene() {
  // The profile first: the menus read it when they wake.
  CreatePlayerDataController();
  Transform* exit = nullptr;
  Transform& turntable = BuildShowroom(exit);

  Canvas& menusCanvas = CreateCanvas("MenuCanvas", kMenusSortingOrder);
  Canvas& popupsCanvas = CreateCanvas("PopupCanvas", kPopupsSortingOrder);
  GameObject& system = GameObject::Create("MainMenuManager");
  MainMenuManager& menu = system.AddComponent<MainMenuManager>();
  MenuParts parts{menu, menusCanvas.transform(), popupsCanvas.transform(), turntable, *exit};

  BuildMenus(parts);
  BuildTopBar(menu, menusCanvas.transform());
  BuildPopups(parts);
}

void OpenMenuScreen(const std::string& screen) {
  MainMenuManager* menu = MainMenuManager::Instance.get();
  if (!menu || screen == "main") return;
  if (screen == "settings" || screen == "controls") {
    menu->openSettings();
    if (screen == "controls")
      if (SettingMenuManger* settings = GameObject::FindObjectOfType<SettingMenuManger>()) settings->ShowControls();
    return;
  }
  menu->showMenu(MenuNames::VEHICLE_MENU);
  if (screen == "modes") {
    menu->showMenu(MenuNames::MODE_SELCT_MENU);
  } else if (screen == "levels") {
    // The grid of the mode chosen, level or soccer; soccer when none is.
    if (MConstants::CurrentGameMode != MConstants::GAME_MODES::LEVEL)
      MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE;
    menu->showMenu(MenuNames::ENVIORNMENT_SELECTION);
  }
}
