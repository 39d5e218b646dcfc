/*
 * Fills playerData once in Awake and writes it back on Save. The read status picks the path: a
 * good read is kept, a file left alone gives an unsaved default list, and any other status builds
 * the default list and saves it. A non-empty notSaved_ blocks saving.
 */
#include "menus/PromoDataController.h"

#include "menus/PromoData.h"
#include "platform/core/Debug.h"
#include "platform/files/RecordFile.h"

RecordFile PromoDataController::File(const std::string& name) { return RecordFile(name, "promotion list"); }

void PromoDataController::Awake() {
  Instance = this;
  Load();
  DontDestroyOnLoad(gameObject());
}

void PromoDataController::Load() {
  const RecordFile file = File(fileName);
  if (file.Exists()) Debug::Log("Path " + file.Path());
  const auto status = file.Load(
      [this](const nrbf::ClassValue& root) { playerData = PromoDataSrialized::Layout().FromValue(root); });
  if (status == RecordFile::Status::Read) return;
  if (status != RecordFile::Status::LeftAlone) return LoadSaveDeafultData();
  BuildDefaultList();
  // Nothing clears this reason later, so each Save of this controller logs and returns.
  notSaved_ = file.Path() + " was not read and is left as it is";
}

void PromoDataController::Save() {
  if (!notSaved_.empty()) {
    Debug::LogError("PromoDataController: the promotion list is not saved: " + notSaved_);
    return;
  }
  File(fileName).Save(PromoDataSrialized::Layout().ToValue(playerData));
}

void PromoDataController::LoadSaveDeafultData() {
  BuildDefaultList();
  Save();
}

void PromoDataController::BuildDefaultList() {
  PromoDataSrialized list;
  const PromoData* defaults = defaultPlayerDataObject ? defaultPlayerDataObject->GetComponent<PromoData>() : nullptr;
  if (defaults) {
    // Empty handles are skipped, so the built list can be shorter than the scene's.
    for (const Handle<PromoDataScript>& entry : defaults->PromoListList)
      if (entry) list.PromoListList.push_back({entry->Id, entry->gameLink, entry->isPromoClicked});
  } else {
    Debug::LogError("PromoDataController: no PromoData default list; the promotion list is empty and is not saved");
    // LoadSaveDeafultData calls Save right after this; the reason set here stops it from writing
    // an empty list.
    notSaved_ = "the scene has no PromoData default list";
  }
  playerData = std::move(list);
}
