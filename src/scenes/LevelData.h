// The content of the match scene's levels as plain data, read from
// data/levels.json by LevelFile and turned into scene objects by the Stadium
// builder. Field names follow the Level component where a field becomes one
// of its values; everything else is a marker that a later builder (AI cars,
// race triggers, walking enemies, pickups, ball triggers) turns into objects.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Vector3.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"

/// A place and a heading: Euler angles in degrees.
struct Pose {
  Vector3 position;
  Vector3 rotation;
};

/// A box volume or solid: its centre pose and its full size along its own axes.
struct BoxData {
  Vector3 position;
  Vector3 rotation;
  Vector3 size{1, 1, 1};
};

/// Where an AI car starts, what it is and how it plays.
struct EnemyMarkerData {
  enum class Kind {
    Enemy,     // in play from the start, counted as an enemy to destroy
    Reserve,   // waits inactive until an enemy is destroyed
    TeamMate,  // plays on the player's side
  };
  Kind kind = Kind::Enemy;
  Pose pose;
  /// Name of the AI car's prefab.
  std::string prefab;
  bool followPlayer = false;
  bool semiFollowPlayer = false;
  /// Index into the level's waypointLoops; -1: none.
  int waypointLoop = -1;
  /// How hard the car drives and hits; each of its fields may be left out of the file.
  AICarSkill skill;
};

/// One checkpoint of a race: the chain runs in list order, the first is the
/// start point and the last the finish point.
struct CheckpointData {
  BoxData box;
  /// Passing it moves the car's reset point here.
  bool isResetPoint = false;
};

/// A trigger of a lap race.
struct LapLineData {
  enum class Kind {
    Finish,  // the line where laps are counted
    Arming,  // passed on the way round; only then does the next crossing count
  };
  Kind kind = Kind::Finish;
  BoxData box;
};

struct WalkingEnemyData {
  Pose pose;
  /// Health one attack takes off the player before level scaling.
  float damage = 0.0f;
};

/// A pickup placed in the level from the start.
struct PickupData {
  enum class Kind { Health, Missile };
  Kind kind = Kind::Health;
  Vector3 position;
};

/// A route that AI cars drive in order and then from the start again.
struct WaypointLoopData {
  std::vector<Vector3> points;
};

/// A volume where AI cars slow to `targetSpeed` (the AI car's speed figure).
struct BrakeZoneData {
  BoxData box;
  float targetSpeed = 50.0f;
};

/// A static piece of a level's track.
struct TrackPieceData {
  enum class Kind {
    Road,     // a flat slab to drive on
    Ramp,     // a tilted slab to jump from
    Barrier,  // a wall or block that stops cars
  };
  Kind kind = Kind::Road;
  BoxData box;
};

/// An obstacle of one of the level's two groups, which take turns standing.
struct HurdleData {
  int group = 1;  // 1 or 2
  BoxData box;
};

/// One playable level.
struct LevelData {
  std::string missionStatement;
  bool isTimedMission = false;
  bool isSurvivalMission = false;
  /// The time limit and the reference for stars, seconds.
  float time = 0.0f;
  bool isRespawnAble = true;
  int minimumGoals = 1;
  int minimumCarsToDestroy = 1;
  EnvSetting levelEnvSetting = EnvSetting::WOOD;
  /// Seconds between two missile packs dropped on the field; 0: none drop.
  float missileDropSeconds = 0.0f;
  /// Spawn pose of the player's car.
  Pose LastKnownPosition;
  /// Kick-off position of the ball.
  Vector3 ballPostion;
  /// The four intro camera poses of the start countdown.
  std::vector<Pose> CamerasList;
  std::vector<Pose> SpwanPoints;
  std::vector<Pose> enemyResetPositions;
  std::vector<Pose> playerAIResetPositions;

  std::vector<EnemyMarkerData> enemyMarkers;
  std::vector<CheckpointData> checkpoints;
  std::vector<LapLineData> lapLines;
  std::vector<WalkingEnemyData> walkingEnemies;
  std::vector<PickupData> pickups;
  std::vector<BoxData> ballTriggers;
  std::vector<WaypointLoopData> waypointLoops;
  std::vector<BrakeZoneData> brakeZones;
  std::vector<TrackPieceData> track;
  std::vector<HurdleData> hurdles;
};

/// Every level of the match scene.
struct LevelSet {
  /// Level-mode missions: level number n at entry n − 1.
  std::vector<LevelData> Levels;
  /// Soccer levels: level number n at entry n − 1.
  std::vector<LevelData> SoccerModeLevels;
  LevelData freeLevel;
};
