/*
 * Draws one grid button from the profile and changes nothing in it. OnEnable writes the number and
 * calls RefreshState, which LevelSelectionMenuManager also calls after an unlock. A playable level
 * shows one of its two buttons and no lock; any other level shows one of its two lock images and
 * no button.
 */
#include "menus/LevelUIController.h"

#include <string>

#include "menus/LevelSelectionMenuManager.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"

const OperationTable& LevelUIController::operations() const {
  static const OperationTable table =
      OperationTable::Of<LevelUIController>({{"RefreshState", &LevelUIController::RefreshState}});
  return table;
}

void LevelUIController::OnEnable() {
  if (Text* t = levelNoText.get()) t->text = std::to_string(levelID);
  RefreshState();
}

void LevelUIController::RefreshState() {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  if (!controller) return;
  const PlayerDataSerializeable& profile = controller->playerData;
  const bool levelMode = MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL;
  const int frontier = LevelSelectionMenuManager::Frontier(profile);
  const bool playable = levelID <= frontier;
  // Buttons are components, so it is their game object that is switched; an unset handle is
  // skipped.
  auto show = [](const auto& handle, bool on) {
    if (auto* p = handle.get()) p->gameObject().SetActive(on);
  };
  if (playable) {
    if (freeLockedImage) freeLockedImage->SetActive(false);
    if (lockImage) lockImage->SetActive(false);
    // Selection is clamped, so a stored selection of 0 still highlights level 1.
    const bool current = levelID == LevelSelectionMenuManager::Selection(profile);
    show(levelButtonCurrent, current);
    show(levelButton, !current);
  } else {
    // With a frontier of 4 in level mode, level 5 gets the free-lock image and level 6 the plain
    // lock.
    const bool next = levelMode && levelID - 1 == frontier;
    if (freeLockedImage) freeLockedImage->SetActive(next);
    if (lockImage) lockImage->SetActive(!next);
    show(levelButton, false);
    show(levelButtonCurrent, false);
  }
  const int index = levelID - 1;
  // Star counts are stored by level number minus one; a level beyond the end of the list counts as
  // 0 stars.
  const int stars = index >= 0 && index < static_cast<int>(profile.StarsList.size()) ? profile.StarsList[index] : 0;
  // With 2 stars and three images, the first two get the earned sprite and the third the other.
  for (size_t i = 0; i < starsList.size(); ++i)
    if (Image* star = starsList[i].get()) star->sprite = starsSpriteList[static_cast<int>(i) < stars ? 0 : 1];
}
