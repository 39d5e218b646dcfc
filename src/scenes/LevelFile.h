// Reads the level file, data/levels.json, into a LevelSet, strictly: a
// malformed document, a missing or unknown field, a value of the wrong kind
// or out of range, or a level list of the wrong length is refused with one
// message that names the file, the level and the field (and the line and
// column). The game reads the file once at start and refuses to start on an
// error, so no match ever meets a broken level. Only a regular file of at
// most 4 MiB is read (a FIFO, a device or a folder in its place is refused
// at once), and one level holds at most 2000 entries in all its lists.
//
// The file lives in "data/" next to the game's binary, in the build tree
// (CMake copies it there) as in an installed tree (the install rule puts it
// beside the installed binary).
//
// Schema. Every field is required; lists may be empty unless said otherwise.
// Positions, rotations and sizes are arrays of three numbers: metres, and
// Euler angles in degrees (Y turns right, applied Z, X, then Y). Integers
// are whole numbers of at most 1000000000.
//
//   {
//     "Levels":           [ level x 15 ],    level-mode missions, number n at entry n - 1
//     "SoccerModeLevels": [ level x 15 ],    soccer levels, number n at entry n - 1
//     "freeLevel":        level              the free-drive level
//   }
//
//   level = {
//     "missionStatement":       string, not empty       shown before the start
//     "isTimedMission":         bool                    the match has a time limit
//     "isSurvivalMission":      bool                    running out of time is a win
//     "time":                   number >= 0             time limit and star reference, seconds
//     "isRespawnAble":          bool                    outside level mode the car comes back
//     "minimumGoals":           integer >= 0            goals to win a soccer level
//     "minimumCarsToDestroy":   integer >= 0            opponents to destroy to win a soccer level
//     "levelEnvSetting":        "WOOD" | "SCIFI" | "METAL"
//     "LastKnownPosition":      pose                    the player's car spawn pose
//     "ballPostion":            [x, y, z]               the ball's kick-off position
//     "CamerasList":            [ pose x 4 ]            intro cameras of the countdown, in order
//     "SpwanPoints":            [ pose, at least one ]  spawn points of enemies and pickups
//     "enemyResetPositions":    [ pose ]                opponents' kick-off poses; in soccer and
//                                                       free levels at least one per opponent marker
//     "playerAIResetPositions": [ pose ]                team-mates' kick-off poses; at least one
//                                                       when the level has a team-mate marker
//     "enemyMarkers":   [ { "kind": "enemy" | "reserve" | "teammate", "position", "rotation",
//                           "prefab": string (an AI car prefab's name: "AIOpponentCar",
//                           "AITeamMateCar"; an unknown one is reported when the scene is
//                           built and creates no car), "followPlayer": bool, "semiFollowPlayer": bool,
//                           "waypointLoop": integer (an index into waypointLoops, -1: none) } ]
//     "checkpoints":    [ box + { "isResetPoint": bool } ]   a chain in list order: the first
//                                                           is the start, the last the finish
//     "lapLines":       [ box + { "kind": "finish" | "arming" } ]   one finish line and at least
//                                                           one arming trigger; not with checkpoints
//     "walkingEnemies": [ { "position", "rotation", "damage": number >= 0 } ]
//     "pickups":        [ { "kind": "health" | "missile", "position" } ]
//     "ballTriggers":   [ box ]                         volumes that push the ball down
//     "waypointLoops":  [ { "points": [ [x, y, z], at least two ] } ]   each point lies 8 m
//                           towards +x of where the cars drive: the loop moves them when it starts
//     "brakeZones":     [ box + { "targetSpeed": number > 0 } ]
//     "track":          [ box + { "kind": "road" | "ramp" | "barrier" } ]   static track pieces
//   }
//
//   pose = { "position": [x, y, z], "rotation": [x, y, z] }
//   box  = { "position": [x, y, z], "rotation": [x, y, z], "size": [x, y, z] (each > 0) }
//
// Extending the file: add the field to LevelData, read it in LevelFile.cpp
// (an unknown field is an error, so the loader and the file change together)
// and describe it here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scenes/LevelData.h"

class LevelFile {
 public:
  /// levels.json in the game's content folder (data/ beside the binary, or share/kickdrive/ once installed).
  static std::string DefaultPath();
  /// Reads and checks the file at `path`; on failure returns nothing and sets
  /// `error` to the one message, which starts with the path.
  static std::optional<LevelSet> Load(const std::string& path, std::string& error);
  /// As Load, for text already read; `path` only names it in messages.
  static std::optional<LevelSet> Parse(std::string_view text, const std::string& path, std::string& error);
};
