/*
 * Fills in one arena button whenever it is enabled. The price is read by list position (arena 2
 * uses entry 1), the lock by matching ID. The overlay is only hidden here, so a locked arena needs
 * it visible beforehand.
 */
#include "menus/EnvironmentLockController.h"

#include <string>

#include "state/PlayerDataController.h"

void EnvironmentLockController::OnEnable() {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  if (!controller) return;
  const auto& list = controller->playerData.envioronmentList;
  const int index = EnvironmentId - 1;
  if (index >= 0 && index < static_cast<int>(list.size()))
    if (Text* t = priceText.get()) t->text = std::to_string(list[index].UnlockPrice);
  for (const PlayerEnvironment& env : list)
    if (env.ID == EnvironmentId && !env.isLocked && lockOverLay) lockOverLay->SetActive(false);
  if (GameObject* mark = selectedMark.get()) mark->SetActive(controller->playerData.ArenaPlayedIn() == EnvironmentId);
}
