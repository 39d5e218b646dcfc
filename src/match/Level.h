// One playable level of the match scene: where the player's car and the
// ball start, its spawn points, its theme and its rules. The level objects
// sit side by side in "Stadium"; LevelsManager activates the one played.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "state/MConstants.h"

class Level final : public Component {
 public:
  /// Its position and rotation are the spawn pose of the player's car.
  Handle<GameObject> LastKnownPosition;
  /// Where the ball is placed at kick-off.
  Handle<GameObject> ballPostion;
  /// Intro cameras shown one after another by the start countdown; four are used.
  std::vector<Handle<GameObject>> CamerasList;
  /// Spawn points for enemies and pickups.
  std::vector<Handle<GameObject>> SpwanPoints;
  bool isTimedMission = false;
  bool isSurvivalMission = false;
  float time = 0.0f;  // seconds
  /// Outside the level missions, the player's car comes back after being destroyed.
  bool isRespawnAble = true;
  EnvSetting levelEnvSetting = EnvSetting::WOOD;
  std::string missionStatement;
  int minimumGoals = 1;
  int minimumCarsToDestroy = 1;

  /// Shows intro camera `index` (1-based); the earlier ones stay on.
  void ActiveCamera(int index);
  /// Switches every intro camera off at the end of the countdown.
  void DeActiveCameras();
};
