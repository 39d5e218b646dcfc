// A trigger of a lap race: the finish line itself, where the player's armed
// crossings and every AI car's crossings count as laps, or the arming
// trigger along the lap that the player must pass before the next crossing
// counts, so that reversing over the line gains nothing. When the player
// has done the laps, the finishing place decides the race.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class FinishPointMechanism final : public Component {
 public:
  /// True for the arming trigger along the lap, false for the finish line.
  bool isfinishLineCorectChecker = false;
  /// Removed when the arming trigger is passed.
  Handle<GameObject> hurdle;

  void OnTriggerEnter(Collider& other) override;

 private:
  void PlayerCrossed();
  void AICarCrossed(GameObject& collider);
};
