// What is left of a mission, on one HUD line under the missile counter: the
// time still to survive, the lap and the player's place in a lap race, the
// gates passed in a checkpoint race (with an arrow turned towards the next
// gate, as seen along the car's heading), or the cars still to destroy.
// Level mode only; soccer has its own progress panel. The texts are rewritten
// only when they change.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class CheckPoint;
class Level;
class TavikWaypointsContainer;

class MissionGuide final : public Component {
 public:
  /// Where a car stands in a lap race: the finish-line crossings it still
  /// needs, and how far round the current lap it is (0 at the line, towards 1).
  struct Standing {
    int crossingsToGo = 0;
    float lapShare = 0.0f;
  };

  /// The HUD row; shown in level mode while the match runs.
  Handle<GameObject> panel;
  Handle<Text> label;
  /// Points up the screen when the next gate is dead ahead; shown in checkpoint races.
  /// Its object is turned about the screen's axis.
  Handle<GameObject> gateArrow;

  /// "SURVIVE 0:45" for 45.8 s: whole seconds, as the clock counts them down.
  static std::string SurviveText(float secondsLeft);
  /// "LAP 2/3   PLACE 1/3".
  static std::string LapText(int lap, int laps, int place, int cars);
  /// "GATES 3/8".
  static std::string GatesText(int passed, int gates);
  /// "CARS TO DESTROY 2".
  static std::string CarsText(int left);
  /// 1 + the rivals ahead: fewer crossings to go, or as many and further round the lap.
  static int PlaceOf(Standing player, const std::vector<Standing>& rivals);
  /// Degrees to turn an arrow pointing up the screen, counter-clockwise, so
  /// that it points from `from` heading along `forward` towards `to` (on the ground).
  static float ArrowAngle(Vector3 from, Vector3 forward, Vector3 to);

  void Start() override;
  void LateUpdate() override;

 private:
  /// The line for the mission as it stands; empty for a level with nothing to count.
  std::string Line(const Level& level);
  std::string LapLine(const Level& level);
  /// How far round the lap `at` is, by the nearest point of the level's route.
  float LapShareAt(Vector3 at) const;
  void PointAtNextGate(const GameObject& car);

  std::vector<Handle<CheckPoint>> gates_;
  /// The level's route, which tells how far round a lap a car is.
  Handle<TavikWaypointsContainer> route_;
  std::vector<Standing> rivals_;  // kept between frames, so a lap race's line allocates no list
};
