// The built-in driver of a match (--autopilot): one behaviour per mode on
// top of the car autopilot's steering and pace. In free driving it leaves
// the car to lap its circle; in soccer it plays the ball towards the
// opponents' goal, kicks a held magnet ball and fires at opponents ahead; in
// a mission it drives the level's route through its gates or round its laps
// and, outside lap races, fires at enemy cars ahead.
// It only ever does what the player's controls do: it sets where the car
// autopilot drives, and presses the HUD's kick and fire buttons through the
// operations those buttons call.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "vehicles/MissionDriver.h"

class CarAutopilot;
class TavikWaypointsContainer;

class MatchAutopilot final : public Component {
 public:
  /// Plans before the car autopilot turns the plan into pedals and steering.
  static constexpr int executionOrder = 9;

  Handle<CarAutopilot> driver;

  void Update() override;

 private:
  void PlaySoccer(CarAutopilot& car, GameObject& player);
  /// Drives the mission's route, or at an enemy car to ram in a destroy mission.
  void PlayMission(CarAutopilot& car, GameObject& player);
  /// Holds the fire button while an opponent is ahead and in range.
  void FireAtOpponents(const GameObject& player);

  Handle<GameObject> attackedGoal_;
  Handle<TavikWaypointsContainer> route_;
  /// Kept between frames so its lists keep their room: planning allocates nothing.
  MissionView missionView_;
  bool fireHeld_ = false;
};
