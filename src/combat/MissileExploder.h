// What a missile does when it hits something: an explosion from the pool at
// the first contact point, and the missile back in the pool (a missile the
// pool does not know is destroyed instead). The car that is hit takes its
// own damage; an AI missile that hits the player's car takes health off it.
#pragma once

#include "platform/core/Component.h"

class MissileExploder final : public Component {
 public:
  static constexpr float kBlastRadius = 10.0f;

  /// Strength of the explosion push.
  float explosionForce = 4.0f;
  /// Health an impact takes off the player's car; 0 for the player's own missiles.
  float damageToPlayer = 0.0f;
  /// Launched by a car of the player's side (a team-mate's launcher): it spares the player's car.
  bool firedByPlayerSide = false;

  /// The explosion push: every rigid body within the blast radius, once each.
  void ApplyForce();
  /// Back to the pool, or destroyed when the pool does not know it.
  void ReturnToPool();

  const OperationTable& operations() const override;
  void OnEnable() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  bool exploded_ = false;  // two contacts in one step make one explosion
};
