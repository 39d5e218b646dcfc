/*
 * Connects the game's start-up to its scenes: it registers a builder for each scene, creates the
 * objects that outlive scene loads, and keeps the session's level set and seat flags. The setters
 * and the level loader only change this file-wide state. The match builder reads it when a match
 * scene is built, so a change affects later scenes, not one already standing.
 */
#include "scenes/Scenes.h"

#include <optional>
#include <string>

#include "match/MatchRecorder.h"
#include "menus/GoogleAllAds.h"
#include "menus/QuarnAnalyticsScript.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/files/DataFolder.h"
#include "platform/services/AdvertOverlay.h"
#include "platform/services/MobileAds.h"
#include "scenes/FolderNotice.h"
#include "scenes/GameLayers.h"
#include "scenes/IconScene.h"
#include "scenes/LevelFile.h"
#include "scenes/MenuScene.h"
#include "scenes/ProfileTemplate.h"
#include "scenes/ReplayPlayback.h"
#include "scenes/PromoTemplate.h"
#include "scenes/Stadium.h"
#include "state/MConstants.h"
#include "vehicles/GameCarHooks.h"

namespace {
bool matchAutopilot = false;
bool matchStartsItself = false;
// The initialiser registers the reset as a side effect; the bool itself is never read. Only the
// two flags are cleared, so loaded levels stay across a reset.
[[maybe_unused]] const bool kResetWithTheRuntime = Runtime::AddProcessReset([] { matchAutopilot = matchStartsItself = false; });
std::optional<LevelSet> matchLevels;

void BuildMatchScene() {
  ReplayPlayback::SceneBuilding();
  // A scene loaded without the game's start (tests, tools) reads the file now.
  if (!matchLevels) {
    std::string error;
    if (!LoadMatchLevels(error)) {
      Debug::LogError(error + "; the match scene stays empty");
      return;
    }
  }
  // Autopilot implies a self-starting match: flags true and false give a seat of true and true
  // here, while SessionSeat reports them as set, true and false.
  const MatchSeat seat{.autopilot = matchAutopilot, .startsItself = matchStartsItself || matchAutopilot};
  MatchRecorder::MatchStarting(seat);
  BuildStadium(*matchLevels, seat);
}
}  // namespace

void SetMatchAutopilot(bool on) { matchAutopilot = on; }
void SetMatchStartsItself(bool on) { matchStartsItself = on; }
MatchSeat SessionSeat() { return {.autopilot = matchAutopilot, .startsItself = matchStartsItself}; }

bool LoadMatchLevels(std::string& error) {
  // A failed load also drops any set loaded earlier, so the next match scene tries the file again.
  matchLevels = LevelFile::Load(LevelFile::DefaultPath(), error);
  return matchLevels.has_value();
}

void RegisterScenes() {
  InstallCarHooks();
  SetUpGameLayers();
  SceneManager::Register(SceneNames::UIScene, [] {
    ReplayPlayback::SceneBuilding();
    BuildMenuScene();
  });
  SceneManager::Register(SceneNames::Stadium, BuildMatchScene);
  SceneManager::Register(kIconSceneName, BuildIconScene);
}

void CreateSurvivingServices() {
  if (DataFolder::HeldElsewhere()) CreateFolderNotice();
  CreatePlayerDataController();
  CreatePromoDataController();
  MobileAds::SetHouseAds(HouseAdsOfPromotions());
  GameObject::Create("GoogleAllAds").AddComponent<GoogleAllAds>();
  CreateAdvertOverlay();
  // The entry point marks its object to survive only in its Start, after the
  // first scene load has run, so the object is marked here already.
  GameObject& analytics = GameObject::Create("QuarnAnalyticsScript");
  DontDestroyOnLoad(analytics);
  analytics.AddComponent<QuarnAnalyticsScript>();
}
