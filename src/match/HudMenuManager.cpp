/*
 * Keeps the player's match state and turns its events into one result. Each frame, Update polls
 * the keys, then either tries to launch a missile or refills its gauge, while hits, kills, goals,
 * laps and the clock arrive as calls from outside. Those calls go through Decide, which accepts
 * only the first outcome, and the results then open at once or by a delayed Invoke. The delays
 * leave gaps in which another event can arrive, so the delayed steps and the later calls check
 * decided_, resultsShown_ and reviveOffered_ before they act. Revive is the one way back from a
 * decision.
 */
#include "match/HudMenuManager.h"

#include <algorithm>
#include <string>

#include "combat/MissileShoot.h"
#include "match/CheckPoint.h"
#include "match/FinishLineController.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "match/Timer.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "state/MConstants.h"
#include "vehicles/Zelk_Demo.h"

namespace {
constexpr float kGaugeFull = 100.0f;
constexpr float kMissileCost = 50.0f;
constexpr float kFireInterval = 1.5f;
constexpr float kLevelModeRefill = 5.0f;
constexpr float kFixedHit = 4.0f;
constexpr float kDeathEndDelay = 3.0f;
// The revive prompt comes after the blast has been seen.
constexpr float kReviveOfferDelay = 1.5f;
// The pad shakes hardest when the car is destroyed.
constexpr float kDestroyedShake = 1.0f, kDestroyedShakeSeconds = 0.8f;
constexpr float kFreezeDelay = 1.5f;
constexpr float kCompleteEndDelay = 4.0f;
constexpr float kReviveGrace = 2.0f;
constexpr int kFirstLevelMissiles = 2;
constexpr const char* kNoMissilesMessage = "No missiles left: drive over a missile pack";
// Hint labels stay up this long, then clear the field of view again.
constexpr float kMessageSeconds = 5.0f;

bool InLevelMode() { return MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL; }

// Null when there is no levels manager or it has no current level, so callers test the result
// before reading a minimum or a flag.
const Level* CurrentLevel() { return LevelsManager::instance ? LevelsManager::instance->CurrentLevel() : nullptr; }

void SetText(const Handle<Text>& label, int value) {
  if (Text* text = label.get()) text->text = std::to_string(value);
}

void SetFill(const Handle<Image>& image, float fill) {
  if (Image* bar = image.get()) bar->fillAmount = fill;
}

void SetActive(const Handle<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}
}  // namespace

const OperationTable& HudMenuManager::operations() const {
  // Every name this class passes to Invoke appears here as a string, so renaming a method means
  // changing the table and the Invoke calls together.
  static const OperationTable table = OperationTable::Of<HudMenuManager>({
      {"GameOver", &HudMenuManager::GameOver},
      {"FreezVehicle", &HudMenuManager::FreezVehicle},
      {"EnableDamage", &HudMenuManager::EnableDamage},
      {"HideMessage", &HudMenuManager::HideMessage},
      {"Revive", &HudMenuManager::Revive},
      {"GameOverByNoRevive", &HudMenuManager::GameOverByNoRevive},
      {"OfferRevive", &HudMenuManager::OfferRevive},
      {"onDownFire", &HudMenuManager::onDownFire},
      {"onFireUp", &HudMenuManager::onFireUp},
      {"Jump", &HudMenuManager::Jump},
      {"refreshGoalScore", &HudMenuManager::refreshGoalScore},
  });
  return table;
}

void HudMenuManager::Awake() {
  // Set before RefreshMissileStats below, so the label shows 2 from the start; on other levels the
  // count stays as the field holds it.
  if (MConstants::CurrentLevelNumber == 1) MissileCount = kFirstLevelMissiles;
  // The count is shared by the whole process, so it is cleared here for the new match; an enemy
  // added before this runs would be lost from the total.
  TotalEnemiesToKill = 0;
  instance = this;
  MConstants::isGameOver = false;
  refreshHealth();
  isDamageEnabled = true;
  RefreshMissileStats();
  SetActive(KickButton, false);
  IsGoalReset = false;
  if (InLevelMode()) {
    increamentSpeed = kLevelModeRefill;
    SetActive(goalsUI, false);
  }
}

void HudMenuManager::Start() { refreshGoalScore(); }

void HudMenuManager::Update() {
  ReadKeys();
  const float dt = Time::deltaTime();
  // The missile gauge refills only while FIRE is up. At 15 points a second the 50 for one missile
  // come back in about 3.3 s, in level mode at 5 a second in 10 s.
  if (isFireEnabled)
    Fire();
  else
    missileCurrentAmmount = std::min(missileCurrentAmmount + dt * increamentSpeed, kGaugeFull);
  // The jump gauge refills at twice the missile rate, even while FIRE is held: empty to full takes
  // about 3.3 s, or 10 s in level mode. The cap at exactly 100 is what Jump tests for.
  jumpCurrentAmmount = std::min(jumpCurrentAmmount + 2.0f * dt * increamentSpeed, kGaugeFull);
  SetFill(missileFillImage, missileCurrentAmmount / kGaugeFull);
  SetFill(jumpFillImage, jumpCurrentAmmount / kGaugeFull);
}

void HudMenuManager::ReadKeys() {
  // Before the start the same keys and pad buttons work the mission panel.
  const bool fireKey = MConstants::isGameStart && Input::GetAxis(InputAction::Fire) > 0.5f;
  // Only a change of the key is passed on. Calling onFireUp in every frame with the key up would
  // cut short a press held on the FIRE button.
  if (fireKey != fireKeyHeld_) {
    fireKeyHeld_ = fireKey;
    if (fireKey)
      onDownFire();
    else
      onFireUp();
  }
  if (MConstants::isGameStart && Input::GetActionDown(InputAction::Jump)) Jump();
  // The kick key works while the kick button is on screen: while the magnet holds the ball.
  const GameObject* kick = KickButton.get();
  if (MConstants::isGameStart && kick && kick->activeInHierarchy() && Input::GetActionDown(InputAction::Kick))
    if (Zelk_Demo* director = Zelk_Demo::instance.get()) director->ShootBall();
}

void HudMenuManager::Fire() {
  const float now = Time::time();
  // Holding FIRE on a full gauge gives two launches a little over 1.5 s apart, 100 to 50 to 0, and
  // then none until a release lets the gauge refill.
  if (MissileCount <= 0 || missileCurrentAmmount < kMissileCost || now <= FireTime + kFireInterval) return;
  FireTime = now;
  missileCurrentAmmount -= kMissileCost;
  MissileShoot* launcher = MissileShoot::instance.get();
  if (!launcher || !launcher->Fire()) return;
  // Every missile launched is one fewer on the counter.
  MissileCount -= 1;
  RefreshMissileStats();
}

void HudMenuManager::refreshHealth() {
  SetFill(PlayerHealth, currentHealth / MAX_HEALTH);
  // Asked on every refresh below 50, not just on crossing it: hits that take health from 52 to 48
  // and then 44 ask twice.
  if (currentHealth < 50.0f && LevelsManager::instance) LevelsManager::instance->SpanHealthKit();
}

void HudMenuManager::AddHealth(float health) {
  currentHealth += health;
  refreshHealth();
}

void HudMenuManager::doDamage(float pDamage) {
  // Once the match is decided, hits no longer count, so a car wrecked while a win waits for its
  // results screen cannot turn it into a loss.
  if (!isDamageEnabled || decided_) return;
  currentHealth -= pDamage;
  refreshHealth();
  if (currentHealth > 0.0f) return;
  Input::Rumble(kDestroyedShake, kDestroyedShakeSeconds);
  Zelk_Demo* director = Zelk_Demo::instance.get();
  const Level* level = CurrentLevel();
  // Outside level mode a level with respawns never loses the match here: the car is put back,
  // nothing is decided and damage stays enabled.
  if (!InLevelMode() && level && level->isRespawnAble) {
    if (director) director->reSpawnPlayer(true);
    return;
  }
  if (director) director->reSpawnPlayer(false);
  isDamageEnabled = false;
  if (!Decide(false, MatchEndReason::CarDestroyed)) return;
  // Once a match, the blast seen, the player may revive; otherwise the results come.
  if (reviveMenu && !reviveOffered_)
    Invoke("OfferRevive", kReviveOfferDelay);
  else
    Invoke("GameOver", kDeathEndDelay);
}

void HudMenuManager::OfferRevive() {
  // Checked again because 1.5 s have passed since the final hit: a time-out may have opened the
  // results meanwhile, or a revive may have undone the loss. Once the prompt is up no GameOver is
  // scheduled, so the match goes on through Revive or GameOverByNoRevive.
  if (reviveOffered_ || resultsShown_ || !decided_ || MConstants::isPlayerWin) return;
  reviveOffered_ = true;
  SetActive(reviveMenu, true);
}

void HudMenuManager::doDamage() {
  if (!isDamageEnabled || decided_) return;
  // From 100 health the 25th such hit is the final one. Unlike the other overload, this one offers
  // no revive.
  currentHealth -= kFixedHit;
  refreshHealth();
  if (currentHealth > 0.0f) return;
  Input::Rumble(kDestroyedShake, kDestroyedShakeSeconds);
  const Level* level = CurrentLevel();
  if (!InLevelMode() && level && level->isRespawnAble) return;
  isDamageEnabled = false;
  if (Decide(false, MatchEndReason::CarDestroyed)) GameOver();
}

void HudMenuManager::EnemyKilled() {
  // Counted in every mode and even after the decision, since the soccer win and the time-out text
  // read this total too.
  TotalEnemiesKilled += 1;
  if (!InLevelMode() || decided_) return;
  // A level without enemies to destroy is not won by running down a walker.
  if (TotalEnemiesToKill <= 0) return;
  if (TotalEnemiesKilled < TotalEnemiesToKill) {
    if (LevelsManager::instance) LevelsManager::instance->SpanEnemy();
  } else {
    Complete(MatchEndReason::EnemiesDestroyed);
  }
}

void HudMenuManager::refreshGoalScore() {
  SetText(playerGoalScore, playerScore);
  SetText(OpponentGoalsScore, opponentScore);
  checkWinGame(0.0f);
  // Set after the check, so the first refresh, made by Start, leaves the progress panel as it is;
  // later ones show it.
  showStats = true;
}

void HudMenuManager::checkWinGame(float time) {
  if (MConstants::CurrentGameMode != MConstants::GAME_MODES::SOCCER_MODE) return;
  const Level* level = CurrentLevel();
  if (!level) return;
  // Both minimums must be met. With 3 goals and 2 cars asked, 1 goal and 3 kills do not win, and
  // the panel shows 2 and 0.
  if (playerScore >= level->minimumGoals && TotalEnemiesKilled >= level->minimumCarsToDestroy) {
    if (Decide(true, MatchEndReason::GoalsAndKills)) Invoke("GameOver", time);
    return;
  }
  if (!showStats) return;
  SetActive(levelInfo, true);
  SetText(toScoreGoals, std::max(level->minimumGoals - playerScore, 0));
  SetText(toDestroyCars, std::max(level->minimumCarsToDestroy - TotalEnemiesKilled, 0));
}

void HudMenuManager::GameComplete() { Complete(MatchEndReason::FinishReached); }

void HudMenuManager::Complete(MatchEndReason why) {
  if (!Decide(true, why)) return;
  // The game counts as over at once, though the car is frozen only after 1.5 s and the results
  // wait 4 s.
  MConstants::isGameOver = true;
  Invoke("FreezVehicle", kFreezeDelay);
  Invoke("GameOver", kCompleteEndDelay);
}

void HudMenuManager::GameOver() {
  // Set directly rather than through Decide, so an outcome and reason already written stay, and no
  // later path can change them behind the open screen.
  decided_ = true;  // whatever is written now is the result shown
  resultsShown_ = true;
  if (!MConstants::isPlayerWin) MConstants::isGameOver = true;
  SetActive(gameOverMenu, true);
}

void HudMenuManager::RaceFinished(int place) {
  // Written before the results screen opens, so it pays by this race.
  Decide(place == 1, place == 1 ? MatchEndReason::RaceWon : MatchEndReason::RivalFinishedFirst);
  GameOver();
}

void HudMenuManager::RivalFinished() {
  // Opens the results only if this call decided the race; a rival finishing after the player's car
  // was destroyed does not cut off the revive prompt.
  if (Decide(false, MatchEndReason::RivalFinishedFirst)) GameOver();
}

void HudMenuManager::TimeOut(bool won) {
  const Level* level = CurrentLevel();
  const MatchEndReason win = level && level->isSurvivalMission ? MatchEndReason::Survived : MatchEndReason::GoalsAndKills;
  // The return value is not needed: if a win was decided 2 s ago and its results are still
  // waiting, they open now and still show that win.
  Decide(won, won ? win : MatchEndReason::TimeUp);
  GameOver();
}

void HudMenuManager::GameOverByNoRevive() {
  decided_ = true;
  resultsShown_ = true;
  MConstants::isGameOver = true;
  SetActive(gameOverMenu, true);
}

void HudMenuManager::FreezVehicle() {
  // Looked up when the freeze falls due, not when the win is scheduled.
  GameObject* car = GameObject::FindWithTag(Tags::Player);
  if (!car) return;
  if (Rigidbody* body = car->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
}

void HudMenuManager::Revive() {
  currentHealth = MAX_HEALTH;
  refreshHealth();
  if (Timer* timer = Timer::Instance.get()) timer->resetTime();
  MConstants::isGameOver = false;
  Time::SetTimeScale(1.0f);
  if (Zelk_Demo* director = Zelk_Demo::instance.get()) director->ResetCar();
  // The player plays on: the end the death scheduled no longer comes.
  if (decided_ && !MConstants::isPlayerWin) {
    decided_ = false;
    endReason_ = MatchEndReason::None;
    resultsShown_ = false;
    CancelInvoke("GameOver");
  }
  // No damage for 2 s after the revive, until EnableDamage runs.
  isDamageEnabled = false;
  Invoke("EnableDamage", kReviveGrace);
}

void HudMenuManager::EnableDamage() { isDamageEnabled = true; }

void HudMenuManager::onDownFire() {
  isFireEnabled = true;
  if (MissileCount <= 0) showMessage(kNoMissilesMessage);
}

void HudMenuManager::onFireUp() {
  // Clearing the launch time means a new press need not wait out the 1.5 s, though it still needs
  // 50 on the gauge.
  FireTime = 0.0f;
  isFireEnabled = false;
}

void HudMenuManager::Jump() {
  if (jumpCurrentAmmount < kGaugeFull) return;
  jumpCurrentAmmount -= kGaugeFull;
  if (MissileShoot* launcher = MissileShoot::instance.get()) launcher->addUpForce();
}

void HudMenuManager::showMessage(const std::string& msg) {
  for (const Handle<Text>& handle : MessageText) {
    Text* label = handle.get();
    if (!label) continue;
    label->text = msg;
    label->gameObject().SetActive(true);
  }
  messageShownAt_ = Time::timeAsDouble();
  Invoke("HideMessage", kMessageSeconds);
}

void HudMenuManager::WriteGoalBanner(bool playerScored) {
  Text* line = goalText.get();
  if (!line) return;
  // The score reads as on the HUD: the player's side first.
  line->text = std::string(playerScored ? "YOU SCORED   " : "RIVALS SCORED   ") + std::to_string(playerScore) +
               " : " + std::to_string(opponentScore);
}

// Each message schedules its own call. With messages at 10 s and 13 s, the call at 15 s finds 13 +
// 5 = 18 still ahead and returns, and the one at 18 s hides the labels. The extra millisecond
// absorbs rounding, so a call landing a hair early still hides its message.
void HudMenuManager::HideMessage() {
  // A newer message keeps its own full time on screen.
  if (Time::timeAsDouble() + 1e-3 < messageShownAt_ + kMessageSeconds) return;
  for (const Handle<Text>& handle : MessageText)
    if (Text* label = handle.get()) label->gameObject().SetActive(false);
}

void HudMenuManager::RefreshMissileStats() { SetText(missileText, MissileCount); }

bool HudMenuManager::Decide(bool won, MatchEndReason why) {
  // The first caller wins. Callers that schedule an ending do so only on true, which keeps a
  // second ending from being queued.
  if (decided_) return false;
  decided_ = true;
  endReason_ = why;
  MConstants::isPlayerWin = won;
  return true;
}

namespace {
/// "2 goals still to score": what a count still missing reads as, or nothing when none is.
std::string StillToDo(int missing, const char* one, const char* many, const char* verb) {
  if (missing <= 0) return "";
  return std::to_string(missing) + " " + (missing == 1 ? one : many) + " still to " + verb;
}

std::string Joined(const std::string& a, const std::string& b) {
  // With one part empty the sum is just the other part, so no stray comma appears.
  if (a.empty() || b.empty()) return a + b;
  return a + ", " + b;
}

// The gates of the level's checkpoint race not passed yet (a passed gate is put away).
int GatesLeft() {
  const Level* level = CurrentLevel();
  if (!level) return 0;
  int left = 0;
  // Each gate whose own active flag is still on adds 1: of 5 gates with 3 put away, 2 are left.
  for (const CheckPoint* gate : level->gameObject().GetComponentsInChildren<CheckPoint>(true))
    left += gate->gameObject().activeSelf();
  return left;
}

// The player's laps of the level's lap race still to drive.
int LapsLeft() {
  const FinishLineController* line = FinishLineController::instance.get();
  // Without an active finish line there is no lap race, and 0 keeps laps out of the text.
  if (!line || !line->gameObject().activeInHierarchy() || !LevelsManager::instance) return 0;
  // With 3 laps set, PlayerLaps at 2 gives 2 still to drive, and at 4 gives none.
  return LevelsManager::instance->currentLevelsNumbersOfLaps + 1 - LevelsManager::instance->PlayerLaps;
}
}  // namespace

std::string HudMenuManager::endReasonText() const {
  switch (endReason_) {
    case MatchEndReason::None: return "";
    case MatchEndReason::FinishReached: return "you reached the finish";
    case MatchEndReason::EnemiesDestroyed: return "every enemy car destroyed";
    case MatchEndReason::Survived: return "you held out to the end";
    case MatchEndReason::GoalsAndKills: return "goals scored and cars destroyed as the level asks";
    case MatchEndReason::RaceWon: return "you finished first";
    case MatchEndReason::CarDestroyed: return "your car was destroyed";
    case MatchEndReason::RivalFinishedFirst: return "a rival finished first";
    case MatchEndReason::TimeUp: break;
  }
  // Built from the counters as they stand at the call, not at the time-out, so a kill in between
  // shortens the list. Counts already met, or passed, add nothing.
  std::string missing;
  if (MConstants::CurrentGameMode == MConstants::GAME_MODES::SOCCER_MODE) {
    if (const Level* level = CurrentLevel())
      missing = Joined(StillToDo(level->minimumGoals - playerScore, "goal", "goals", "score"),
                       StillToDo(level->minimumCarsToDestroy - TotalEnemiesKilled, "car", "cars", "destroy"));
  } else {
    missing = Joined(Joined(StillToDo(GatesLeft(), "gate", "gates", "pass"), StillToDo(LapsLeft(), "lap", "laps", "drive")),
                     StillToDo(TotalEnemiesToKill - TotalEnemiesKilled, "car", "cars", "destroy"));
  }
  return missing.empty() ? "time is up" : "time is up: " + missing;
}
