// A spawn marker in a level: when the match starts it creates one AI car at
// its place, gives it its route and chase flags, and registers it: as an
// enemy of the level, as a reserve that waits inactive to be brought in
// later, or as the player's team-mate in soccer. Every marker but a
// team-mate's counts one enemy to kill.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "vehicles/TavikSmartAICar.h"

class Level;
class Prefab;
class TavikWaypointsContainer;

class EnemySelfCreater final : public Component {
 public:
  /// The AI car to create.
  const Prefab* eneyVehicle = nullptr;
  /// The route given to the car.
  Handle<TavikWaypointsContainer> waypointsContainer;
  bool FollowPlayer = false;
  bool isSemiFollowPlayer = false;
  /// The level whose smartCarList receives the car.
  Handle<Level> level;
  /// The car starts inactive in the reserve list.
  bool IsReserve = false;
  /// The car plays on the player's side (soccer).
  bool isPlayerAI = false;
  /// How hard the car drives and hits.
  AICarSkill skill;

  void Start() override;
};
