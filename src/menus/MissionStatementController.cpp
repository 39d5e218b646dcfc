/*
 * Fills the mission panel once as the match starts and sets which ball the match uses. Start looks
 * up the level for the current mode, writes its targets or statement, and then goes through
 * ChangeController for the ball. That method is also the buttons' handler, so
 * MConstants::MagnetMode and the two button pictures are set in one place.
 */
#include "menus/MissionStatementController.h"

#include <string>

#include "match/Level.h"
#include "match/LevelsManager.h"
#include "state/MConstants.h"

namespace {
// Level numbers count from 1 and the list from 0, so level 1 reads entry 0. A number outside the
// list gives nullptr, and the callers then leave the panel's own texts in place.
const Level* ListEntry(const std::vector<Handle<Level>>& list) {
  const int index = MConstants::CurrentLevelNumber - 1;
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[index].get();
}

void SetActive(const Handle<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}
}  // namespace

const OperationTable& MissionStatementController::operations() const {
  static const OperationTable table =
      OperationTable::Of<MissionStatementController>({{"ChangeController", &MissionStatementController::ChangeController}});
  return table;
}

void MissionStatementController::Start() {
  const LevelsManager* levels = LevelsManager::instance.get();
  const Level* level = nullptr;
  switch (MConstants::CurrentGameMode) {
    case MConstants::GAME_MODES::SOCCER_MODE:
      level = levels ? ListEntry(levels->SoccerModeLevels) : nullptr;
      if (level) {
        if (Text* t = toScoreGoals.get()) t->text = std::to_string(level->minimumGoals);
        if (Text* t = toDestroyCars.get()) t->text = std::to_string(level->minimumCarsToDestroy);
      }
      // The statement text is hidden in soccer mode, even when no level was found.
      if (Text* t = missionUIText.get()) t->gameObject().SetActive(false);
      break;
    case MConstants::GAME_MODES::LEVEL:
    case MConstants::GAME_MODES::FREE:
      // Free mode has a single level of its own and ignores the current level number.
      level = !levels ? nullptr
              : MConstants::CurrentGameMode == MConstants::GAME_MODES::FREE ? levels->freeLevel.get()
                                                                            : ListEntry(levels->Levels);
      SetActive(levelInfo, false);
      if (Text* t = missionUIText.get()) {
        t->gameObject().SetActive(true);
        // The level's own text where it has one; the panel's otherwise.
        if (level && !level->missionStatement.empty()) t->text = level->missionStatement;
      }
      // Started after the text is set, so that the writer works on this level's statement.
      if (UITextTypeWriter* writer = uiTypeWriter.get()) writer->StartTypeWriter();
      break;
  }
  // The default comes first, so a pressOnOpen other than 0 or 1, which ChangeController ignores,
  // still leaves the magnet ball chosen.
  ChangeController(0);
  if (pressOnOpen >= 0) ChangeController(pressOnOpen);
  pressOnOpen = -1;
}

void MissionStatementController::OnDestroy() {
  // A match that never opened its panel leaves no press behind for the next.
  pressOnOpen = -1;
}

void MissionStatementController::ChangeController(int index) {
  if (index != 0 && index != 1) return;
  const bool magnet = index == 0;
  MConstants::MagnetMode = magnet ? MConstants::SOCCER_MODE::MAGNET : MConstants::SOCCER_MODE::NON_MAGNET;
  // The two pictures take opposite indexes: for index 0 the magnet button gets its chosen sprite
  // [0] and the plain one its not-chosen sprite [1]; index 1 swaps them.
  if (Image* i = magnetImage.get()) i->sprite = magnetSprite[magnet ? 0 : 1];
  if (Image* i = nonMagnetImage.get()) i->sprite = nonMagnetSprite[magnet ? 1 : 0];
}
