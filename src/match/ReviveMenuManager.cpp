/*
 * Enabling the prompt freezes time and mutes the sound. Either answer hides the prompt and sets
 * the time scale back to 1 before it passes the decision to the HUD, which carries it out. Without
 * a HUD an answer only closes the prompt and lets time run.
 */
#include "match/ReviveMenuManager.h"

#include "match/HudMenuManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

const OperationTable& ReviveMenuManager::operations() const {
  static const OperationTable table = OperationTable::Of<ReviveMenuManager>({
      {"YesRevive", &ReviveMenuManager::YesRevive},
      {"NoRevive", &ReviveMenuManager::NoRevive},
  });
  return table;
}

void ReviveMenuManager::OnEnable() {
  Time::SetTimeScale(kFrozenTimeScale);
  AudioListener::SetVolume(0.0f);
}

void ReviveMenuManager::YesRevive() {
  gameObject().SetActive(false);
  Time::SetTimeScale(1.0f);
  if (HudMenuManager* hud = HudMenuManager::instance.get()) hud->Revive();
}

void ReviveMenuManager::NoRevive() {
  gameObject().SetActive(false);
  Time::SetTimeScale(1.0f);
  if (HudMenuManager* hud = HudMenuManager::instance.get()) hud->GameOverByNoRevive();
}
