// The match's heads-up display and the keeper of its running state: the
// player's health, the missile and jump gauges, the missile count, the
// scores and kills, the soccer mission progress, and the operations that end
// a match. Other match components reach it through its instance.
//
// A match is decided once: the first path that fixes the outcome (a fatal
// hit, a completed level, a soccer win, a time-out, a declined revive, the
// results screen opened) writes it and schedules or opens the results; every
// later path leaves both alone. A revive undoes a lost decision together
// with the end its death scheduled.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// Why a match ended the way it did, fixed together with its outcome.
enum class MatchEndReason {
  None,                // not decided yet
  FinishReached,       // won: the last checkpoint of the route
  EnemiesDestroyed,    // won: every enemy car of the mission
  Survived,            // won: held out until the clock ran down
  GoalsAndKills,       // won: the soccer level's goals and kills
  RaceWon,             // won: first over the line after the last lap
  TimeUp,              // lost: the clock ran down first
  CarDestroyed,        // lost: the player's car was destroyed
  RivalFinishedFirst,  // lost: a rival did its laps before the player
};

class HudMenuManager final : public Component {
 public:
  static inline Handle<HudMenuManager> instance;
  /// Enemies of the match: 0 at creation, +1 by every enemy creator.
  static inline int TotalEnemiesToKill = 0;
  /// The player's car speed figure, written by the car after every game step.
  static inline float PlayerSpeed = 0.0f;
  static inline const bool resetWithTheRuntime_ = Runtime::AddProcessReset([] {
    TotalEnemiesToKill = 0;
    PlayerSpeed = 0.0f;
  });
  static constexpr float MAX_HEALTH = 100.0f;

  /// The results screen; activating it opens it.
  Handle<GameObject> gameOverMenu;
  /// Loading overlay, shown by the results and pause screens as they leave the scene.
  Handle<GameObject> loading;
  /// Black fade overlay; reactivating it restarts the fade.
  Handle<GameObject> BlackCurtain;
  /// The revive prompt: offered once a match, 1.5 s after the final hit of a
  /// match without respawns (a second final hit goes to the results).
  Handle<GameObject> reviveMenu;

  /// A goal is being handled (set and cleared by the goals).
  bool IsGoalReset = false;
  int TotalEnemiesKilled = 0;
  /// Not clamped: a pickup can raise it above 100.
  float currentHealth = MAX_HEALTH;
  /// Health bar: its fill shows currentHealth / 100.
  Handle<Image> PlayerHealth;
  bool isDamageEnabled = true;
  /// Missiles left, shown on the HUD: pickups add 2, each missile fired
  /// takes one, and with none left FIRE launches nothing.
  int MissileCount = 0;
  Handle<Text> missileText;
  /// Hint labels, all given the same message.
  std::vector<Handle<Text>> MessageText;
  Handle<Text> playerGoalScore;
  Handle<Text> OpponentGoalsScore;
  int playerScore = 0;
  int opponentScore = 0;
  /// Goal banner, shown by the goal replay.
  Handle<GameObject> goalImage;
  /// The banner's line under "GOAL!": who scored and the score with that goal.
  Handle<Text> goalText;
  /// Score display; hidden in level mode.
  Handle<GameObject> goalsUI;
  Handle<Image> missileFillImage;
  Handle<Image> jumpFillImage;
  /// Shown while the magnet holds the ball.
  Handle<GameObject> KickButton;
  /// Soccer mission progress panel, with the goals and cars still needed.
  Handle<GameObject> levelInfo;
  Handle<Text> toScoreGoals;
  Handle<Text> toDestroyCars;

  /// Health bar = currentHealth / 100; below 50 a health pickup is dropped.
  void refreshHealth();
  void AddHealth(float health);
  /// Takes `pDamage` health off the player; at 0 or below the car is destroyed.
  void doDamage(float pDamage);
  /// A fixed hit of 4; a final one opens the results at once.
  void doDamage();
  void EnemyKilled();
  /// Shows both scores, tests the soccer win and lets the progress panel show.
  void refreshGoalScore();
  /// Soccer only: with the level's minimums met the match is won and the
  /// results open `time` seconds later; otherwise the progress panel is updated.
  void checkWinGame(float time);
  /// A level-mode win: the car is frozen 1.5 s later and the results open 4 s later.
  void GameComplete();
  /// Opens the results screen; a match not won is over from now on.
  void GameOver();
  /// The player has done the laps of a lap race and finished in `place`
  /// (1 = first): first place wins, any other loses, and the results open.
  void RaceFinished(int place);
  /// A rival has done its laps before the player: the race is lost and the results open now.
  void RivalFinished();
  /// The clock has run down: the match ends with `won` and the results open now.
  void TimeOut(bool won);
  /// The revive prompt was declined: the match is over with the outcome as it stands.
  void GameOverByNoRevive();
  /// Opens the revive prompt for a match just lost with the car, once.
  void OfferRevive();
  void FreezVehicle();
  void Revive();
  void EnableDamage();
  void onDownFire();
  void onFireUp();
  /// Needs a full jump gauge, and empties it.
  void Jump();
  void showMessage(const std::string& msg);
  /// Writes the goal banner for the goal just scored: the score labels change
  /// only when its replay ends, the banner tells the new score at once.
  void WriteGoalBanner(bool playerScored);
  void RefreshMissileStats();

  /// The outcome is fixed: no later path changes it or ends the match again.
  bool isMatchDecided() const { return decided_; }
  /// The results screen has been opened in this match.
  bool isResultsShown() const { return resultsShown_; }
  /// Why the match was won or lost; None until it is decided.
  MatchEndReason endReason() const { return endReason_; }
  /// The reason as the player reads it, with what was still missing at a
  /// time-out ("time is up: 2 goals still to score"); empty until decided.
  std::string endReasonText() const;

  const OperationTable& operations() const override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  /// Fixes the outcome and its reason unless they are fixed already; true when this call fixed them.
  bool Decide(bool won, MatchEndReason why);
  /// A level-mode win for `why`: the car is frozen and the results follow.
  void Complete(MatchEndReason why);
  void HideMessage();
  /// The keyboard and gamepad press the fire and jump buttons too.
  void ReadKeys();
  void Fire();

  float missileCurrentAmmount = 100.0f;
  float jumpCurrentAmmount = 100.0f;
  float increamentSpeed = 15.0f;
  bool isFireEnabled = false;
  float FireTime = 0.0f;
  bool showStats = false;

  bool decided_ = false;
  bool reviveOffered_ = false;
  MatchEndReason endReason_ = MatchEndReason::None;
  bool resultsShown_ = false;
  bool fireKeyHeld_ = false;
  double messageShownAt_ = 0.0;
};
