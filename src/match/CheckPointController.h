// The race level's memory of the player's progress along its checkpoint
// chain: where the player should head for next, where a car reset would put
// the player, and the pick-up sound every passed checkpoint plays.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class CheckPointController final : public Component {
 public:
  static inline Handle<CheckPointController> instance;

  /// The `target` of the checkpoint the player should head for.
  Handle<GameObject> targetCheckPoint;
  Handle<AudioSource> pickAudioSource;
  /// Where a car reset puts the player.
  Handle<GameObject> resetPoint;

  void PlayPickSound();
  void setResetPoint(GameObject& go);

  void Awake() override;
};
