/*
 * Shows the unlock price of the arena in CurrentEnvironment, which has to be set before the popup
 * is enabled. A number outside the list leaves the text as it was.
 */
#include "menus/EnvironmentPopupManager.h"

#include <string>

#include "state/PlayerDataController.h"

void EnvironmentPopupManager::OnEnable() {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  if (!controller) return;
  const PlayerDataSerializeable& profile = controller->playerData;
  const int index = profile.CurrentEnvironment - 1;
  if (index < 0 || index >= static_cast<int>(profile.envioronmentList.size())) return;
  if (Text* t = requiredCoins.get()) t->text = std::to_string(profile.envioronmentList[index].UnlockPrice);
}
