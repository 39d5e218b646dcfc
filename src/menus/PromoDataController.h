// The promotion list that survives every scene load: read from
// "/Promodata.Gd" in the data folder when the controller is created, built
// from the scene's default list (and saved) when there is no such file.
//
// Users read and mark `PromoDataController::Instance->playerData.PromoListList`
// and call `Save()` after a change. A file whose content is not a promotion
// list is kept beside it as "Promodata.Gd.unreadable" and the default list is
// used; a file that cannot be read at all (or kept aside) is left as it is and
// never saved over, as is nothing saved without the scene's default list. A
// failed save keeps the previous file, logs one line and is tried again by
// the next save.
#pragma once

#include <string>

#include "menus/PromoDataSrialized.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/files/RecordFile.h"

class PromoDataController : public Component {
 public:
  /// Wakes before the scene's other components, so they find the list loaded.
  static constexpr int executionOrder = -100;

  /// The controller created last.
  static inline Handle<PromoDataController> Instance;

  /// The live promotion list.
  PromoDataSrialized playerData;
  /// Carries the `PromoData` component with the default list.
  Handle<GameObject> defaultPlayerDataObject;

  /// Becomes `Instance`, loads the list and keeps its object across scene loads.
  void Awake() override;

  /// Reads the promotion file into `playerData`; builds the default list when
  /// there is none (or it cannot be read).
  void Load();
  /// Writes `playerData` to the promotion file, replacing it atomically; logs
  /// instead when this controller must not save (see above).
  void Save();
  /// Builds the list from the scene's `PromoData` and saves it.
  void LoadSaveDeafultData();

  static constexpr const char* kFileName = "/Promodata.Gd";
  /// The promotion list's record file of that name in the data folder.
  static RecordFile File(const std::string& name = kFileName);

 private:
  /// The list from the scene's `PromoData`, not saved yet.
  void BuildDefaultList();

  std::string fileName = kFileName;
  /// Why this controller never saves; empty when it does.
  std::string notSaved_;
};
