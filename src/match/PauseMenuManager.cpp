/*
 * Freezes the game and mutes it while the pause menu's object is enabled, and undoes both on each
 * of the three ways out: back to the match, to the UI scene, or into the environment's scene
 * again. Time scale and volume are global, so every exit has to restore them itself; disabling the
 * object alone does not. Each exit ends by asking for a full-screen advert.
 */
#include "match/PauseMenuManager.h"

#include "match/HudMenuManager.h"
#include "menus/GoogleAllAds.h"
#include "menus/MainMenuManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"

namespace {
// Sound comes back only if the profile has it on; without a profile controller the volume stays at
// 0.
void RestoreVolume() {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  if (controller && controller->playerData.isSoundOn) AudioListener::SetVolume(1.0f);
}

void ShowLoading() {
  if (HudMenuManager* hud = HudMenuManager::instance.get())
    if (GameObject* loading = hud->loading.get()) loading->SetActive(true);
}

void RequestInterstitial() {
  if (GoogleAllAds::Instance) GoogleAllAds::Instance->InterstitialAdPlz();
}
}  // namespace

const OperationTable& PauseMenuManager::operations() const {
  // Built on the first call and shared by every instance; it ties each operation's name to its
  // method.
  static const OperationTable table = OperationTable::Of<PauseMenuManager>({
      {"Resume", &PauseMenuManager::Resume},
      {"Continue", &PauseMenuManager::Continue},
      {"Retry", &PauseMenuManager::Retry},
  });
  return table;
}

void PauseMenuManager::OnEnable() {
  Time::SetTimeScale(kFrozenTimeScale);
  AudioListener::SetVolume(0.0f);
}

void PauseMenuManager::Update() {
  if (!Input::GetActionDown(InputAction::Pause)) return;
  Resume();
  // The pause key may be polled later in this frame: it must not reopen the menu on the same key.
  Input::UseActionDown(InputAction::Pause);
}

void PauseMenuManager::Resume() {
  gameObject().SetActive(false);
  Time::SetTimeScale(1.0f);
  RestoreVolume();
  RequestInterstitial();
}

void PauseMenuManager::Continue() {
  ShowLoading();
  Time::SetTimeScale(1.0f);
  // Set before the load is asked for, so that the flag is already in place when the menu scene
  // comes up.
  MainMenuManager::isGoToGrage = true;
  SceneManager::LoadScene(SceneNames::UIScene);
  RestoreVolume();
  RequestInterstitial();
}

void PauseMenuManager::Retry() {
  ShowLoading();
  Time::SetTimeScale(1.0f);
  RestoreVolume();
  // Without a profile, environment 1 is played.
  const int environment = PlayerDataController::Instance ? PlayerDataController::Instance->playerData.CurrentEnvironment : 1;
  const std::string scene = MConstants::SceneForEnvironment(environment);
  if (!scene.empty()) SceneManager::LoadScene(scene);
  RequestInterstitial();
}
