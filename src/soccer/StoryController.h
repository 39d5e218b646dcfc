// The goal replay: for two seconds of game time the match runs at half speed
// while a replay camera turns to follow the celebration effect at the ball
// and the goal banner shows. At its end the score is refreshed (which may win
// the match) and everything goes back to its kick-off place, at rest.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class SmoothLookAt;

class StoryController final : public Component {
 public:
  static constexpr float kReplayTimeScale = 0.5f;
  /// Game seconds; four real seconds at the halved time scale.
  static constexpr float kReplaySeconds = 2.0f;

  /// The replay camera, inactive outside replays.
  Handle<GameObject> camera;
  Handle<SmoothLookAt> smooth;
  bool isCameraSwitched = false;
  /// Celebration effect, moved to the ball for the replay.
  Handle<GameObject> Particles;

  void SwitchCamera(GameObject& ball);
  void ResetCamera();

  const OperationTable& operations() const override;
  void Start() override;
};
