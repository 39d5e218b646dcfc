// The folder that holds the player's files: `--data-dir` when given, else
// $KICKDRIVE_DATA_DIR, else $XDG_DATA_HOME/kickdrive, else
// ~/.local/share/kickdrive. It is created on first use.
//
// A run that only pictures the game (a screenshot, or a screen opened with
// made-up content such as a results screen without a match) keeps the folder
// read-only: the saves, the analytics queue and the keeping aside of broken
// files write nothing, each saying so in the debug log.
#pragma once

#include <string>

class DataFolder {
 public:
  /// The folder's path, without a trailing slash; not created.
  static std::string Path();
  /// Creates the folder and its parents if missing; false with the reason otherwise.
  static bool Create(std::string& error);
  /// Uses this folder instead of the environment's; "" goes back to the environment.
  static void SetOverride(std::string folder);
  /// The path names something that is not a folder (a file, a FIFO): nothing can be saved in it.
  static bool IsBlocked();

  /// Nothing is written into the folder from now on (see above).
  static void SetReadOnly(bool readOnly);
  static bool readOnly();
};
