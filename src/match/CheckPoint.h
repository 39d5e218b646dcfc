// One gate of a checkpoint race. The chain runs from gate to gate through
// `nextPoint`: only the next gate is live (its trigger volume on and its
// glow shown); driving through it consumes it, arms the one after it and
// plays the pick-up sound. The finish point completes the level.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class Collider;

class CheckPoint final : public Component {
 public:
  /// The next checkpoint; for a finish point, what to show when it is reached.
  Handle<GameObject> nextPoint;
  bool isFinishPoint = false;
  /// This point's `target` is the first head-for target and reset point.
  bool isStartPoint = false;
  /// The place of this checkpoint: head-for target and reset point.
  Handle<GameObject> target;
  /// Passing this point moves the reset point to its `target`.
  bool isResetPoint = false;
  /// The glow that marks the live gate; shown and hidden with its volume.
  Handle<GameObject> liveLook;

  /// The trigger volume of a checkpoint object: its capsule collider, else its box collider.
  static Collider* VolumeOf(const GameObject& object);
  /// Turns the volume and the glow on or off together.
  void SetLive(bool live);
  bool isLive() const;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Reached();
  bool reached_ = false;  // two entries in one step pass the gate once
};
