// The guidance of a missile: it looks along a sphere cast ahead for an AI
// car, turns towards the one it finds with damping, and flies on along its
// own nose. A splitting missile, near its target, hands the chase to copies
// taken from the pool that fly twice as fast, and goes back to the pool.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class Homing final : public Component {
 public:
  /// How near the target a splitting missile splits, metres.
  static constexpr float kSplitDistance = 150.0f;
  /// Radius of the search cast, and how far off a car must be to be taken.
  static constexpr float kSearchRadius = 5.0f;
  static constexpr float kNearestTarget = 5.0f;

  /// What the missile steers at; cleared whenever the missile is put away,
  /// and when the car it chases is destroyed.
  Handle<GameObject> target;
  /// Forward speed, metres per second.
  float drivespeed = 40.0f;
  /// Turn rate factor: the share of the turn made per second.
  float damping = 5.0f;
  bool splitMissile = false;
  /// Split already, or a split copy: it never splits again.
  bool hasSplit = false;
  int amountToSplit = 2;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool TargetAlive() const;
  void Split();
  void Acquire();

  float launchSpeed_ = 40.0f;  // drivespeed as built, given back on every launch
};
