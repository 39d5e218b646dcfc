// The folder that holds the player's files: `--data-dir` when given, else
// $KICKDRIVE_DATA_DIR, else $XDG_DATA_HOME/kickdrive, else
// ~/.local/share/kickdrive. It is created on first use, 0700 (with any
// missing parents), so that no other local user can read the player's files
// or take their lock.
//
// One running game holds the folder (its FolderLock) from its first claim to
// its end, and only the holder writes in it. A second game started on the
// same folder finds it held, says so, and writes nothing: it plays without
// saving, so the two never overwrite each other's progress. Claiming never
// waits for the lock.
//
// A run that only pictures the game (a screenshot, or a screen opened with
// made-up content such as a results screen without a match) keeps the folder
// read-only: the saves, the analytics queue and the keeping aside of broken
// files write nothing, each saying so in the debug log. So does a replay:
// nothing it does is the player's.
//
// A browser page names its folder in $KICKDRIVE_DATA_DIR and fills it from
// IndexedDB before the game starts.
#pragma once

#include <string>

class DataFolder {
 public:
  /// Held: this process holds the folder. HeldElsewhere: another game does.
  /// Failed: the folder or its lock could not be made.
  enum class Claim { Held, HeldElsewhere, Failed };

  /// The folder's path, without a trailing slash; not created.
  static std::string Path();
  /// The folder for files the game can always make again (built navigation
  /// meshes), apart from the player's own: $XDG_CACHE_HOME/kickdrive or
  /// ~/.cache/kickdrive; not created. Empty in a browser, which keeps none.
  static std::string CachePath();
  /// Creates the folder and its parents if missing; false with the reason otherwise.
  static bool Create(std::string& error);
  /// Call after changing a file in the folder. In a browser the page keeps the
  /// folder in IndexedDB and this copies it there, in the background; natively
  /// the files last by themselves and this does nothing.
  static void Persist();
  /// Uses this folder instead of the environment's; "" goes back to the
  /// environment. A hold on another folder is let go.
  static void SetOverride(std::string folder);

  /// Creates the folder and takes its lock for this process, if no other game
  /// holds it; on taking it, removes the temporary files of saves that a
  /// killed game left. Once held, or once found held elsewhere, the answer
  /// stays the same for this folder (a game that found it held never starts
  /// saving over progress it has not read). `error` says why when not Held.
  static Claim Hold(std::string& error);
  /// True when this process may write in the folder: it holds it (Hold is
  /// called on first use). Otherwise false with the reason in `why`.
  static bool Writable(std::string& why);
  /// Whether another game held the folder when this one tried to hold it.
  static bool HeldElsewhere();

  /// The path names something that is not a folder (a file, a FIFO): nothing can be saved in it.
  static bool IsBlocked();

  /// Nothing is written into the folder from now on (see above).
  static void SetReadOnly(bool readOnly);
  static bool readOnly();
};
