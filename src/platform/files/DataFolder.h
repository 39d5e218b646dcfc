// The folder that holds the player's files: `--data-dir` when given, else
// $KICKDRIVE_DATA_DIR, else $XDG_DATA_HOME/kickdrive, else
// ~/.local/share/kickdrive. It is created on first use.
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
  /// While set, nothing is written to the folder: saves, kept-aside files
  /// and analytics events are dropped (with a log line). A replay plays so,
  /// so that nothing it does changes what the player owns.
  static void SetReadOnly(bool readOnly);
  static bool readOnly();
};
