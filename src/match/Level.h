// One playable level of the match scene: where the player's car and the
// ball start, its intro cameras, its spawn points and kick-off poses, its
// theme and its rules. The level objects sit side by side in "Stadium";
// LevelsManager activates the one played.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "state/MConstants.h"

class TavikSmartAICar;

class Level final : public Component {
 public:
  /// Its position and rotation are the spawn pose of the player's car.
  Handle<GameObject> LastKnownPosition;
  /// Where the ball is placed at kick-off.
  Handle<GameObject> ballPostion;
  /// The intro cameras of the start countdown, shown one after another.
  std::vector<Handle<GameObject>> CamerasList;
  /// Finishing times of the AI cars, seconds, ascending; filled by setTimesList.
  std::vector<float> timesList;
  /// The level's AI cars, filled by the enemy spawn markers as they create them.
  std::vector<Handle<TavikSmartAICar>> smartCarList;
  bool isTimedMission = false;
  /// Running out of time is a win, not a loss.
  bool isSurvivalMission = false;
  /// The time limit and the reference for stars, seconds.
  float time = 0.0f;
  /// Outside the level missions, the player's car comes back after being destroyed.
  bool isRespawnAble = true;
  /// Spawn points for enemies and pickups.
  std::vector<Handle<GameObject>> SpwanPoints;
  /// Kick-off poses of the opponents; the fallback for putting one back on the field.
  std::vector<Handle<GameObject>> enemyResetPositions;
  /// Kick-off poses of the player's team-mates.
  std::vector<Handle<GameObject>> playerAIResetPositions;
  EnvSetting levelEnvSetting = EnvSetting::WOOD;
  std::string missionStatement;
  int minimumGoals = 1;
  int minimumCarsToDestroy = 1;

  /// Activates intro camera `index` (1..4); earlier ones stay active.
  void ActiveCamera(int index);
  /// Deactivates every intro camera and switches on every AI car of smartCarList.
  void DeActiveCameras();
  /// Switches on the next AI car of smartCarList, one per call, in list order.
  void activeCars();
  /// timesList = each AI car's race time (its end minus its start), ascending.
  void setTimesList();

  const OperationTable& operations() const override;

 private:
  /// The entry of smartCarList that activeCars switches on next.
  int index = 0;
};
