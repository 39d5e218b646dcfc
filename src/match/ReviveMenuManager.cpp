/*
 * Freezes the match on opening; either answer hides the prompt and sets the time scale back to 1.
 * Accepting leads to ReviveNow, directly or as the advert's callback. Declining, by the player or
 * through DeclineLater, goes to the HUD's game over.
 */
#include "match/ReviveMenuManager.h"

#include "match/HudMenuManager.h"
#include "menus/GoogleAllAds.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "state/PlayerDataController.h"

namespace {
void ReviveNow() {
  if (HudMenuManager* hud = HudMenuManager::instance.get()) hud->Revive();
  // The prompt silenced the match; playing on, it is heard again.
  const PlayerDataController* profile = PlayerDataController::Instance.get();
  // Without a profile there is no sound setting to respect, so the volume goes up.
  if (!profile || profile->playerData.isSoundOn) AudioListener::SetVolume(1.0f);
}
}  // namespace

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
  if (declineAfter >= 0.0f) StartSequence(DeclineLater());
}

Sequence ReviveMenuManager::DeclineLater() {
  // Real time, because at scale 0.001 a scaled wait of 5 s would last 5000 s.
  co_await WaitForSecondsRealtime{declineAfter};
  NoRevive();
}

void ReviveMenuManager::YesRevive() {
  gameObject().SetActive(false);
  Time::SetTimeScale(1.0f);
  GoogleAllAds* ads = GoogleAllAds::Instance.get();
  // Checked first because ShowRewardedAdPlz drops its callback when no advert has loaded, and the
  // revive would not come.
  if (!ads || !ads->isRewardedAdReady()) {
    ReviveNow();
    return;
  }
  // The advert holds the match while it plays; the revive is its reward.
  ads->ShowRewardedAdPlz(ReviveNow);
}

void ReviveMenuManager::NoRevive() {
  gameObject().SetActive(false);
  Time::SetTimeScale(1.0f);
  if (HudMenuManager* hud = HudMenuManager::instance.get()) hud->GameOverByNoRevive();
}
