#include "state/PlayerDataController.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/files/RecordFile.h"
#include "state/PlayerData.h"

RecordFile PlayerDataController::File(const std::string& name) { return RecordFile(name, "profile"); }

void PlayerDataController::Awake() {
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
  if (status != RecordFile::Status::Read) LoadSaveDeafultData();
}

void PlayerDataController::Save() { File(fileName).Save(PlayerDataSerializeable::Layout().ToValue(playerData)); }

void PlayerDataController::LoadSaveDeafultData() {
  PlayerDataSerializeable profile;
  const PlayerData* tmpl = defaultPlayerDataObject ? defaultPlayerDataObject->GetComponent<PlayerData>() : nullptr;
  if (tmpl) {
    profile.PlayerCash = tmpl->PlayerCash;
    profile.PlayerGold = tmpl->PlayerGold;
    profile.StarsList.assign(static_cast<size_t>(std::max(tmpl->TotalLevels, 0)), 0);
    for (const DataContainerCar& c : tmpl->CarsList)
      profile.CarsList.push_back({c.ID, c.UnlockPrice, c.UpgradePrice, c.UpgradeLevel, c.Speed, c.Acceleration,
                                  c.Control, c.N2O, c.isLocked, c.isFullyUpgraded});
    for (const PlayerEnvironmentDefaultData& e : tmpl->envioronmentList)
      profile.envioronmentList.push_back({e.ID, e.UnlockPrice, e.isLocked});
  } else {
    Debug::LogError("PlayerDataController: no PlayerData template; the new profile has no cars");
  }
  playerData = std::move(profile);
  Save();
}
