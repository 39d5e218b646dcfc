// A walking enemy: an animated figure that the player kills by running into
// it and that strikes the player from afar, its attack animation's event
// calling Attack and the hit landing delayToAttackParticles later along a
// ray at the player's car. Its toughness and its attack grow with the
// level number. Killed, it tumbles, is counted once and is gone 3 s later.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class Animator;
class EnemyScreenSpaceUIScript;
class Material;
class MeshRenderer;
class Rigidbody;

class EnemyScript final : public Component {
 public:
  /// Its healthPanel is shown for a while after each hit.
  Handle<EnemyScreenSpaceUIScript> enemyUIScript;
  int maxHP = 100;
  float HP = 100.0f;
  /// Has the trigger "Attack"; its attack clip's event calls Attack.
  Handle<Animator> animator;
  bool isDead = false;
  /// Base damage of one attack on the player.
  float damage = 10.0f;
  /// Hit effect left where the enemy was hit.
  Handle<GameObject> blood;
  /// Where the attack ray starts; turned towards the player's car.
  Handle<GameObject> RayPoint;
  /// Seconds from the attack animation's event to the hit.
  float delayToAttackParticles = 0.5f;
  /// Taken off the player's ramming damage; grows with the level number.
  float DamageMultiplier = 1.0f;
  /// Added to this enemy's attack damage; grows with the level number.
  float HitMultiplier = 1.0f;
  /// Body looks, one chosen at start.
  std::vector<std::shared_ptr<Material>> BodyMaterials;
  Handle<MeshRenderer> bodMeshRenderer;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  void doDamage(float Damage);
  void Attack();
  void showHitParticles();
  void deactiveHealthPanel();
  void destroyVehicle();

  const OperationTable& operations() const override;

 private:
  void ShowHealthPanel(bool show);
  Rigidbody* Body() const;
};
