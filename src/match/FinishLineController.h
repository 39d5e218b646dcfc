// The lap race's finish line: whether the player's next crossing counts as
// a lap (set by the arming trigger along the lap, cleared by a counted
// crossing), and the marker at the line that goes once the player, armed,
// rests in the line's volume after the first seconds of the match.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class FinishLineController final : public Component {
 public:
  static inline Handle<FinishLineController> instance;

  /// The player's next crossing of the line counts as a lap.
  bool isValidFinishLineCrossing = false;
  /// The marker at the line.
  Handle<GameObject> cylinder;

  /// The same as the HUD's GameOver.
  void gameOver();

  const OperationTable& operations() const override;
  void Awake() override;
  void OnTriggerStay(Collider& other) override;

 private:
  float enterTime = 0.0f;  // the marker's reference time; nothing moves it
};
