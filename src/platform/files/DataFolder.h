// The folder that holds the player's files: `--data-dir` when given, else
// $KICKDRIVE_DATA_DIR, else $XDG_DATA_HOME/kickdrive, else
// ~/.local/share/kickdrive. It is created on first use. A browser page names
// its folder in $KICKDRIVE_DATA_DIR and fills it from IndexedDB before the
// game starts.
#pragma once

#include <string>

class DataFolder {
 public:
  /// The folder's path, without a trailing slash; not created.
  static std::string Path();
  /// Creates the folder and its parents if missing; false with the reason otherwise.
  static bool Create(std::string& error);
  /// Call after changing a file in the folder. In a browser the page keeps the
  /// folder in IndexedDB and this copies it there, in the background; natively
  /// the files last by themselves and this does nothing.
  static void Persist();
  /// Uses this folder instead of the environment's; "" goes back to the environment.
  static void SetOverride(std::string folder);
};
