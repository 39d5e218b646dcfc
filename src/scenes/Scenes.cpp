#include "scenes/Scenes.h"

#include <string>

#include "menus/GoogleAllAds.h"
#include "menus/QuarnAnalyticsScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AdvertOverlay.h"
#include "scenes/DrivingArena.h"
#include "scenes/MenuScene.h"
#include "scenes/ProfileTemplate.h"
#include "scenes/PromoTemplate.h"
#include "state/MConstants.h"
#include "vehicles/GameCarHooks.h"

namespace {
bool matchAutopilot = false;

void BuildStadium() { BuildDrivingArena(matchAutopilot); }
}  // namespace

void SetMatchAutopilot(bool on) { matchAutopilot = on; }

void RegisterScenes() {
  InstallCarHooks();
  SceneManager::Register(SceneNames::UIScene, BuildMenuScene);
  SceneManager::Register(SceneNames::Stadium, BuildStadium);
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
