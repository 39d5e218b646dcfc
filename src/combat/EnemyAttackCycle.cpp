/*
 * Turns a living enemy towards the player's car and triggers its attack animation on a timer. Both
 * the turning and the timer stand still unless the match is running.
 */
#include "combat/EnemyAttackCycle.h"

#include <algorithm>
#include <cmath>

#include "combat/EnemyScript.h"
#include "match/LevelsManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "state/MConstants.h"

void EnemyAttackCycle::Start() {
  // Enemies placed together do not all strike at once.
  sinceAttack = Random::Range(0.0f, attackInterval);
}

void EnemyAttackCycle::Update() {
  const EnemyScript* enemy = gameObject().GetComponent<EnemyScript>();
  const LevelsManager* levels = LevelsManager::instance.get();
  if (!enemy || enemy->isDead || !MConstants::isGameStart || MConstants::isGameOver || !levels || !levels->player)
    return;
  Transform& self = transform();
  const Vector3 toPlayer = levels->player->transform().position() - self.position();
  // Yaw 0 faces +z and 90 faces +x, hence x before z.
  const float wanted = std::atan2(toPlayer.x, toPlayer.z) * Mathf::Rad2Deg;
  const float yaw = self.eulerAngles().y;
  // DeltaAngle takes the short way round: from 350 to 10 is +20, cut to 3 degrees in a 0.02 s
  // step.
  const float turn = std::clamp(Mathf::DeltaAngle(yaw, wanted), -turnSpeed * Time::deltaTime(), turnSpeed * Time::deltaTime());
  self.SetEulerAngles({0, yaw + turn, 0});

  sinceAttack += Time::deltaTime();
  // Time out of range still counts, so an enemy that has waited long enough strikes as soon as the
  // car comes near.
  if (sinceAttack < attackInterval || toPlayer.magnitude() > attackRange) return;
  sinceAttack = 0.0f;
  if (Animator* animator = enemy->animator.get()) animator->SetTrigger("Attack");
}
