/*
 * Moves the profile between the save file and memory, and keeps its car selection usable. Awake
 * runs Load, which ends in one of three ways: a profile that was read and has its selection
 * repaired, a default profile passed straight to Save, or a default profile kept in memory with
 * saving switched off. The switch is notSaved_: once it holds text, Save only logs it.
 */
#include "state/PlayerDataController.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/files/RecordFile.h"
#include "state/PlayerData.h"

RecordFile PlayerDataController::File(const std::string& name) { return RecordFile(name, "profile"); }

void PlayerDataController::Awake() {
  // Taken before Instance is overwritten, as this is the only way here to reach the old
  // controller's object and destroy it.
  PlayerDataController* previous = Instance.get();
  Instance = this;
  Load();
  DontDestroyOnLoad(gameObject());
  // The replaced controller is unreachable from now on; its object holds
  // only it and its template.
  if (previous && previous != this) Destroy(previous->gameObject());
}

void PlayerDataController::Load() {
  const RecordFile file = File(fileName);
  const auto status = file.Load([this](const nrbf::ClassValue& root) {
    playerData = PlayerDataSerializeable::Layout().FromValue(root);
  });
  if (status == RecordFile::Status::Read) return RepairSelection();
  if (status != RecordFile::Status::LeftAlone) return LoadSaveDeafultData();
  BuildDefaultProfile();
  // Set after the build, so this reason replaces any that BuildDefaultProfile stored.
  notSaved_ = file.Path() + " was not read and is left as it is";
}

void PlayerDataController::Save() {
  if (!notSaved_.empty()) {
    Debug::LogError("PlayerDataController: the profile is not saved: " + notSaved_);
    return;
  }
  // playerData is public, so the selection may have changed without SelectVehicle; this catches up
  // before the fallback is needed.
  if (Owns(playerData.CurrentSelectedVehicle)) ownedSelection_ = playerData.CurrentSelectedVehicle;
  // A locked car the garage shows is never the stored selection.
  PlayerDataSerializeable stored = playerData;
  // With cars 1 and 2 owned, 2 selected last and locked car 3 on show, the file gets 2 while
  // playerData keeps 3.
  if (NamesLockedCar(stored.CurrentSelectedVehicle)) stored.CurrentSelectedVehicle = DrivenVehicle();
  File(fileName).Save(PlayerDataSerializeable::Layout().ToValue(stored));
}

bool PlayerDataController::Owns(int number) const {
  return number >= 1 && number <= static_cast<int>(playerData.CarsList.size()) &&
         !playerData.CarsList[static_cast<size_t>(number - 1)].isLocked;
}

bool PlayerDataController::NamesLockedCar(int number) const {
  return number >= 1 && number <= static_cast<int>(playerData.CarsList.size()) && !Owns(number);
}

int PlayerDataController::DrivenVehicle() const {
  if (Owns(playerData.CurrentSelectedVehicle)) return playerData.CurrentSelectedVehicle;
  if (Owns(ownedSelection_)) return ownedSelection_;
  for (int n = 1; n <= static_cast<int>(playerData.CarsList.size()); ++n)
    if (Owns(n)) return n;
  // Also the answer for an empty or fully locked garage, so the result alone does not prove
  // ownership.
  return 1;
}

void PlayerDataController::SelectVehicle(int number) {
  playerData.CurrentSelectedVehicle = number;
  if (Owns(number)) ownedSelection_ = number;
}

void PlayerDataController::RepairSelection() {
  const int selected = playerData.CurrentSelectedVehicle;
  if (!NamesLockedCar(selected)) return;  // a number naming no car is the menu's to repair
  playerData.CurrentSelectedVehicle = ownedSelection_ = DrivenVehicle();
  Debug::Log("the saved selection, car " + std::to_string(selected) + ", is not a car the player owns; car " +
             std::to_string(playerData.CurrentSelectedVehicle) + " is selected");
}

void PlayerDataController::LoadSaveDeafultData() {
  BuildDefaultProfile();
  Save();
}

void PlayerDataController::BuildDefaultProfile() {
  PlayerDataSerializeable profile;
  const PlayerData* tmpl = defaultPlayerDataObject ? defaultPlayerDataObject->GetComponent<PlayerData>() : nullptr;
  if (tmpl) {
    profile.PlayerCash = tmpl->PlayerCash;
    profile.PlayerGold = tmpl->PlayerGold;
    // A negative count would turn into a huge size in the cast; it gives an empty list instead.
    profile.StarsList.assign(static_cast<size_t>(std::max(tmpl->TotalLevels, 0)), 0);
    for (const DataContainerCar& c : tmpl->CarsList)
      profile.CarsList.push_back({c.ID, c.UnlockPrice, c.UpgradePrice, c.UpgradeLevel, c.Speed, c.Acceleration,
                                  c.Control, c.N2O, c.isLocked, c.isFullyUpgraded});
    for (const PlayerEnvironmentDefaultData& e : tmpl->envioronmentList)
      profile.envioronmentList.push_back({e.ID, e.UnlockPrice, e.isLocked});
  } else {
    Debug::LogError("PlayerDataController: no PlayerData template; the new profile has no cars and is not saved");
    notSaved_ = "the scene has no PlayerData template";
  }
  playerData = std::move(profile);
  // Works on playerData, so it must follow the move. If the template locks car 1 and leaves car 2
  // open, the initial selection 1 becomes 2.
  RepairSelection();
}
