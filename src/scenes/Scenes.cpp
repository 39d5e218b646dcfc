#include "scenes/Scenes.h"

#include "menus/GoogleAllAds.h"
#include "menus/QuarnAnalyticsScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "scenes/ProfileTemplate.h"
#include "scenes/PromoTemplate.h"
#include "state/MConstants.h"

namespace {
void BuildUIScene() {
  GameObject::Create("Menu");
  // Each build brings a new profile controller that reads the save file again.
  CreatePlayerDataController();
}

void BuildStadium() { GameObject::Create("Stadium"); }
}  // namespace

void RegisterScenes() {
  SceneManager::Register(SceneNames::UIScene, BuildUIScene);
  SceneManager::Register(SceneNames::Stadium, BuildStadium);
}

void CreateSurvivingServices() {
  CreatePlayerDataController();
  CreatePromoDataController();
  GameObject::Create("GoogleAllAds").AddComponent<GoogleAllAds>();
  // The entry point marks its object to survive only in its Start, after the
  // first scene load has run, so the object is marked here already.
  GameObject& analytics = GameObject::Create("QuarnAnalyticsScript");
  DontDestroyOnLoad(analytics);
  analytics.AddComponent<QuarnAnalyticsScript>();
}
