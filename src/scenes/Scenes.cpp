#include "scenes/Scenes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menus/GoogleAllAds.h"
#include "menus/QuarnAnalyticsScript.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Extrusion.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/AdvertOverlay.h"
#include "scenes/GameLayers.h"
#include "scenes/LevelFile.h"
#include "scenes/PlayerCars.h"
#include "scenes/ProfileTemplate.h"
#include "scenes/PromoTemplate.h"
#include "scenes/SceneLooks.h"
#include "scenes/Stadium.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"
#include "vehicles/GameCarHooks.h"

namespace {
bool matchAutopilot = false;
std::optional<LevelSet> matchLevels;

// Behind the menus: the selected car on a turntable podium on the lawn,
// in the sun, under the day sky.
void BuildGarageBackdrop() {
  GameObject& root = GameObject::Create("Menu");
  Transform& parent = root.transform();

  UseDaySky();
  RenderSettings::fogDensity = 0.004f;
  Shape("Ground", PrimitiveType::Plane, Turf({8, 8}), {0, 0, 0}, {10, 1, 10}, parent);
  GameObject& podium = GameObject::Create("Podium", &parent);
  podium.transform().SetLocalPosition({0, 0.15f, 0});
  podium.transform().SetLocalEulerAngles({0, 0, 90});  // the extrusion's axis stood upright
  const std::vector<Vector2> round = RegularOutline(24, 3.4f);
  podium.AddComponent<MeshFilter>(std::make_shared<const Mesh>(CreateExtrusion(round, 0.3f, 0.08f)));
  podium.AddComponent<MeshRenderer>(Colored({0.55f, 0.57f, 0.62f, 1}));

  const PlayerDataController* profile = PlayerDataController::Instance.get();
  GameObject& display = GameObject::Create("DisplayCar", &parent);
  display.transform().SetLocalPosition({0, 0.3f, 0});
  display.transform().SetLocalEulerAngles({0, 215, 0});
  BuildDisplayCar(display.transform(), profile ? profile->playerData.CurrentSelectedVehicle - 1 : 0);

  GameObject& sun = GameObject::Create("Directional Light", &parent);
  sun.transform().SetLocalEulerAngles({50, -30, 0});
  sun.AddComponent<Light>().shadows = true;

  GameObject& camera = GameObject::Create("Main Camera", &parent);
  camera.tag = Camera::kMainCameraTag;
  camera.transform().SetLocalPosition({4.5f, 2.6f, -6.5f});
  camera.transform().LookAt({0, 0.8f, 0});
  camera.AddComponent<Camera>().fieldOfView = 45;
}

void BuildUIScene() {
  BuildGarageBackdrop();
  Canvas& promo = CreateCanvas("PromoCanvas");
  CreatePromoButton(promo.transform(), {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0},
                                        .position = {-56, 84}, .size = {112, 112}});
  // Each build brings a new profile controller that reads the save file again.
  CreatePlayerDataController();
}

void BuildMatchScene() {
  // A scene loaded without the game's start (tests, tools) reads the file now.
  if (!matchLevels) {
    std::string error;
    if (!LoadMatchLevels(error)) {
      Debug::LogError(error + "; the match scene stays empty");
      return;
    }
  }
  BuildStadium(*matchLevels, matchAutopilot);
}
}  // namespace

void SetMatchAutopilot(bool on) { matchAutopilot = on; }

bool LoadMatchLevels(std::string& error) {
  matchLevels = LevelFile::Load(LevelFile::DefaultPath(), error);
  return matchLevels.has_value();
}

void RegisterScenes() {
  InstallCarHooks();
  SetUpGameLayers();
  SceneManager::Register(SceneNames::UIScene, BuildUIScene);
  SceneManager::Register(SceneNames::Stadium, BuildMatchScene);
}

void CreateSurvivingServices() {
  CreatePlayerDataController();
  CreatePromoDataController();
  GameObject::Create("GoogleAllAds").AddComponent<GoogleAllAds>();
  CreateAdvertOverlay();
  // The entry point marks its object to survive only in its Start, after the
  // first scene load has run, so the object is marked here already.
  GameObject& analytics = GameObject::Create("QuarnAnalyticsScript");
  DontDestroyOnLoad(analytics);
  analytics.AddComponent<QuarnAnalyticsScript>();
}
