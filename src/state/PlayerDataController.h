// Owns the live profile. A controller reads "/GameState.Gd" from the data
// folder when it is created (building and saving the template's default
// profile when there is none) and writes the whole profile back on `Save()`.
// Everyone reaches the profile as `PlayerDataController::Instance->playerData`;
// a change persists only with the next `Save()`.
//
// Every start creates a controller before the first scene (so a match started
// from the command line has a profile), and each build of the menu scene
// creates a new one, which becomes `Instance` and reads the file again:
// changes not saved yet are dropped. It replaces the previous controller,
// whose object is destroyed; a match scene has none of its own, so what the
// menu chose reaches the match. The controller wakes before the other
// components of its scene, so those that keep a pointer to `playerData` take
// it from the new controller, and lose it with their scene.
//
// A file that holds something other than a whole profile is kept beside it
// as "GameState.Gd.unreadable" (never overwritten) and the default profile
// is used and saved. A file that could not be read at all (a folder or a
// FIFO at the path, an I/O error, no permission) or not kept aside may still
// hold the player's progress: it is left as it is, and this controller plays
// the default profile without ever saving over it. So does a controller
// whose scene has no profile template: a car-less profile is never saved.
// Saves replace the file atomically with the data folder locked, so two
// running games never mix their saves; a failed save keeps the previous
// file and the profile in memory, logs one line, and the next save tries
// again.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/files/RecordFile.h"
#include "state/PlayerDataSerializeable.h"

class PlayerDataController : public Component {
 public:
  /// Wakes before the scene's other components, so they find the profile loaded.
  static constexpr int executionOrder = -100;

  /// The controller created last; all the game goes through it.
  static inline Handle<PlayerDataController> Instance;

  /// The live profile.
  PlayerDataSerializeable playerData;
  /// Carries the `PlayerData` template of a new profile.
  Handle<GameObject> defaultPlayerDataObject;
  static constexpr const char* kFileName = "/GameState.Gd";
  /// Appended to the data folder's path to name the save file.
  std::string fileName = kFileName;

  /// The profile's record file of that name in the data folder.
  static RecordFile File(const std::string& name = kFileName);

  /// Becomes `Instance`, loads the profile and keeps its object across scene loads.
  void Awake() override;

  /// Reads the save file into `playerData`; builds the default profile when
  /// there is none (or it cannot be read).
  void Load();
  /// Writes `playerData` to the save file, replacing it atomically; logs
  /// instead when this controller must not save (see above).
  void Save();
  /// Builds the default profile from the template and saves it.
  void LoadSaveDeafultData();

  /// The car a match drives, 1-based: the selected car when the player owns
  /// it, else the owned car selected last (the first owned car at first).
  /// The garage may show and select a locked car; it is never driven, and
  /// the save file names this car instead.
  int DrivenVehicle() const;
  /// The garage shows car `number`: it becomes the selection, and the car
  /// that is driven when the player owns it.
  void SelectVehicle(int number);

 private:
  /// The default profile from the template, not saved yet.
  void BuildDefaultProfile();

  /// The player owns car `number` (1-based) of the profile.
  bool Owns(int number) const;
  /// Car `number` is in the profile and locked.
  bool NamesLockedCar(int number) const;
  /// A loaded selection that names a locked car becomes an owned one.
  void RepairSelection();

  /// Why this controller never saves; empty when it does.
  std::string notSaved_;
  /// The owned car selected last, 1-based.
  int ownedSelection_ = 1;
};
