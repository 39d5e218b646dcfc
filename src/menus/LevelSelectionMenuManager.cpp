/*
 * Turns a click on the level grid into a match load or an unlock offer, using the progress fields
 * of the current game mode. A playable level is stored as the selection and passes through
 * SelectEnviornMent, which shows the loading popup and invokes LoadLevel to start the scene. The
 * level just past the frontier opens the unlock popup instead, whose confirm runs UnlockLevel. The
 * selection lives both in the profile and in MConstants::CurrentLevelNumber, and the methods that
 * change it set both.
 */
#include "menus/LevelSelectionMenuManager.h"

#include <algorithm>

#include "menus/LevelUIController.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuLoading.h"
#include "platform/core/Mathf.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"

namespace {
bool SoccerMode() { return MConstants::CurrentGameMode == MConstants::GAME_MODES::SOCCER_MODE; }

// Brings a stored number into the valid range: 0 becomes 1, and anything above MaxLevelNumbers
// becomes MaxLevelNumbers.
int ClampLevel(int level) { return std::clamp(level, 1, MConstants::MaxLevelNumbers); }
}  // namespace

const OperationTable& LevelSelectionMenuManager::operations() const {
  static const OperationTable table = OperationTable::Of<LevelSelectionMenuManager>({
      {"onLevelClick", &LevelSelectionMenuManager::onLevelClick},
      {"UnlockLevel", &LevelSelectionMenuManager::UnlockLevel},
      {"UnlockLevelButtonClik", &LevelSelectionMenuManager::UnlockLevelButtonClik},
      {"SelectEnviornMent", &LevelSelectionMenuManager::SelectEnviornMent},
      {"LoadLevel", &LevelSelectionMenuManager::LoadLevel},
  });
  return table;
}

// Returned as stored, without the clamp that Selection applies. LevelUIController uses both to
// draw its button, so grid and clicks agree on what is playable.
int LevelSelectionMenuManager::Frontier(const PlayerDataSerializeable& profile) {
  return SoccerMode() ? profile.LastUnlockedRaceModeLevel : profile.LastUnlockedLevel;
}

int LevelSelectionMenuManager::Selection(const PlayerDataSerializeable& profile) {
  return ClampLevel(SoccerMode() ? profile.currentSelectRaceModeLevel : profile.currentSelectLevel);
}

void LevelSelectionMenuManager::Awake() { Instance = this; }

void LevelSelectionMenuManager::OnEnable() {
  // The arenas are soccer pitches; the missions are driven on fields of their own.
  if (GameObject* arenas = arenaPanel.get())
    arenas->SetActive(MConstants::CurrentGameMode == MConstants::GAME_MODES::SOCCER_MODE);
  // Without a profile the current level number stays as it was.
  PlayerDataController* controller = PlayerDataController::Instance.get();
  if (!controller) return;
  // The mode's own selection: soccer mode never starts on a level-mode level.
  MConstants::CurrentLevelNumber = Selection(controller->playerData);
}

void LevelSelectionMenuManager::onLevelClick(LevelUIController* LUIControllr) {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  if (!controller || !LUIControllr) return;
  PlayerDataSerializeable& profile = controller->playerData;
  const int level = LUIControllr->levelID;
  if (level < 1 || level > MConstants::MaxLevelNumbers) return;
  // With a frontier of 4, a click on level 3 starts it, level 5 opens the unlock popup and level 6
  // does nothing.
  const int frontier = Frontier(profile);
  if (level <= frontier) {
    (SoccerMode() ? profile.currentSelectRaceModeLevel : profile.currentSelectLevel) = level;
    MConstants::CurrentLevelNumber = level;
    SelectEnviornMent();
  } else if (level - 1 == frontier) {
    if (MainMenuManager* menu = menuManger.get()) menu->showSubMenu(SubMenuNames::LEVEL_UNLOCK_POPUP);
  }
}

void LevelSelectionMenuManager::UnlockLevel() {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  // The popup closes before the profile is checked, so confirming dismisses it even when nothing
  // can be unlocked.
  if (MainMenuManager* menu = menuManger.get()) menu->CloseSubMenu(SubMenuNames::LEVEL_UNLOCK_POPUP);
  if (!controller) return;
  PlayerDataSerializeable& profile = controller->playerData;
  // References into the profile, so the changes below land in the current mode's fields and are
  // what Save writes.
  int& frontier = SoccerMode() ? profile.LastUnlockedRaceModeLevel : profile.LastUnlockedLevel;
  int& selection = SoccerMode() ? profile.currentSelectRaceModeLevel : profile.currentSelectLevel;
  if (frontier >= MConstants::MaxLevelNumbers) return;  // every level is open already
  frontier += 1;
  // The saturating add keeps a huge stored value from overflowing before the clamp. A selection of
  // 3 becomes 4; one already at the last level stays there.
  selection = ClampLevel(Mathf::AddSaturated(selection, 1));
  controller->Save();
  MConstants::CurrentLevelNumber = selection;
  // The whole grid is redrawn because one unlock changes several buttons: the opened level, the
  // next one to unlock, and the old and new selection.
  for (const Handle<LevelUIController>& button : levelsList)
    if (button) button->RefreshState();
}

void LevelSelectionMenuManager::UnlockLevelButtonClik() {}

void LevelSelectionMenuManager::SelectEnviornMent() {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  // Set before the load is requested, because LoadLevel picks its scene from this number.
  if (controller) controller->playerData.CurrentEnvironment = 1;
  // Asks for LoadLevel by name, so the string has to stay in step with the entry in operations().
  Invoke("LoadLevel", 0);
  if (MainMenuManager* menu = menuManger.get()) menu->showSubMenu(SubMenuNames::LOADING);
}

void LevelSelectionMenuManager::LoadLevel() {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  if (controller) MenuLoading::Start(MConstants::SceneForEnvironment(controller->playerData.CurrentEnvironment));
}
