// The match's heads-up display and the keeper of its running state: the
// player's health, the scores and kills, and the operations that end a
// match. Other match components reach it through its instance.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

class HudMenuManager final : public Component {
 public:
  static inline Handle<HudMenuManager> instance;
  /// Enemies of the match: 0 at creation, +1 by every enemy creator.
  static inline int TotalEnemiesToKill = 0;
  /// The player's car speed figure, written by the car after every game step.
  static inline float PlayerSpeed = 0.0f;
  static constexpr float MAX_HEALTH = 100.0f;

  /// The results screen; activating it opens it.
  Handle<GameObject> gameOverMenu;
  /// Black fade overlay; reactivating it restarts the fade.
  Handle<GameObject> BlackCurtain;
  /// Shown while the magnet holds the ball.
  Handle<GameObject> KickButton;

  bool IsGoalReset = false;
  int TotalEnemiesKilled = 0;
  /// Not clamped: a pickup can raise it above 100.
  float currentHealth = MAX_HEALTH;
  /// Health bar: its fill shows currentHealth / 100.
  Handle<Image> PlayerHealth;
  bool isDamageEnabled = true;
  int playerScore = 0;
  int opponentScore = 0;

  void refreshHealth();
  /// Takes `pDamage` health off the player; at 0 or below the car is destroyed.
  void doDamage(float pDamage);
  void GameOver();

  const OperationTable& operations() const override;
  void Awake() override;
};
