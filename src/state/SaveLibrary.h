// The library name that the game's saved classes carry in the save files.
// Files written by the game's earlier releases carry the same name.
#pragma once

inline constexpr const char* kSaveLibrary = "Kickdrive, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
