/*
 * Deactivates its object at the start if a profile exists and its CurrentMode is 1.
 */
#include "presentation/IndicatorController.h"

#include "platform/core/GameObject.h"
#include "state/PlayerDataController.h"

void IndicatorController::Start() {
  const PlayerDataController* profile = PlayerDataController::Instance.get();
  if (profile && profile->playerData.CurrentMode == 1) gameObject().SetActive(false);
}
