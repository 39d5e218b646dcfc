#include "scenes/Scenes.h"

#include <optional>
#include <string>

#include "menus/GoogleAllAds.h"
#include "menus/QuarnAnalyticsScript.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/services/AdvertOverlay.h"
#include "scenes/GameLayers.h"
#include "scenes/LevelFile.h"
#include "scenes/ProfileTemplate.h"
#include "scenes/PromoTemplate.h"
#include "scenes/SceneLooks.h"
#include "scenes/Stadium.h"
#include "state/MConstants.h"
#include "vehicles/GameCarHooks.h"

namespace {
bool matchAutopilot = false;
std::optional<LevelSet> matchLevels;

// A lit ground with a few boxes under a sky: what the scenes show until
// their real content is built.
void BuildPlaceholderView(const std::string& rootName, Vector3 cameraPosition) {
  GameObject& root = GameObject::Create(rootName);
  Transform& parent = root.transform();

  UseDaySky();
  Shape("Ground", PrimitiveType::Plane, Turf({8, 8}), {0, 0, 0}, {10, 1, 10}, parent);

  const Color colours[] = {{0.85f, 0.2f, 0.15f, 1}, {0.95f, 0.75f, 0.15f, 1}, {0.2f, 0.45f, 0.9f, 1}};
  for (int i = 0; i < 5; ++i)
    Shape("Box", PrimitiveType::Cube, Colored(colours[i % 3]), {-8.0f + 4.0f * i, 1.0f, 10.0f + 3.0f * (i % 2)},
             {2, 2, 2}, parent);
  Shape("Ball", PrimitiveType::Sphere, Colored(Color::white()), {0, 1.5f, 4}, {3, 3, 3}, parent);

  GameObject& sun = GameObject::Create("Directional Light", &parent);
  sun.transform().SetLocalEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();

  GameObject& camera = GameObject::Create("Main Camera", &parent);
  camera.tag = Camera::kMainCameraTag;
  camera.transform().SetLocalPosition(cameraPosition);
  camera.transform().LookAt({0, 1, 8});
  camera.AddComponent<Camera>();
}

void BuildUIScene() {
  BuildPlaceholderView("Menu", {6, 5, -8});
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
