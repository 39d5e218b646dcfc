#include "match/Timer.h"

#include <cmath>
#include <cstdio>

#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "platform/core/Time.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"

namespace {
const Level* CurrentLevel() { return LevelsManager::instance ? LevelsManager::instance->CurrentLevel() : nullptr; }

/// Only level missions and soccer levels have a time limit; free driving has none.
bool CountsDown(const Level& level) {
  return level.isTimedMission && MConstants::CurrentGameMode != MConstants::GAME_MODES::FREE;
}
}  // namespace

void Timer::Awake() { Instance = this; }

void Timer::Start() {
  MConstants::isTimeOver = false;
  MConstants::isGameStart = false;
}

void Timer::resetTime() {
  MConstants::isTimeOver = false;
  time = 0.0f;
}

void Timer::FixedUpdate() {
  LevelsManager* levels = LevelsManager::instance.get();
  if (!levels || MConstants::isGameOver || !MConstants::isGameStart) return;
  // A decided match keeps the time it was decided at.
  if (HudMenuManager* hud = HudMenuManager::instance.get(); hud && hud->isMatchDecided()) return;
  time += Time::deltaTime();
  const Level* level = levels->CurrentLevel();
  if (level && CountsDown(*level)) {
    tempTime = level->time - time;
    if (tempTime <= 0.0f) {
      tempTime = 0.0f;
      TimeOut(*level);
    }
  } else {
    tempTime = time;
  }
  ShowClock();
}

void Timer::TimeOut(const Level& level) {
  HudMenuManager* hud = HudMenuManager::instance.get();
  if (!hud) return;
  if (level.isSurvivalMission) {
    MConstants::isPlayerWin = true;
  } else {
    const bool soccer = MConstants::CurrentGameMode == MConstants::GAME_MODES::SOCCER_MODE;
    MConstants::isPlayerWin = soccer && hud->playerScore >= level.minimumGoals &&
                              hud->TotalEnemiesKilled >= level.minimumCarsToDestroy;
    MConstants::isTimeOver = true;
  }
  hud->GameOver();
}

void Timer::ShowClock() {
  Text* label = timerLabel.get();
  if (!label) return;
  const int seconds = static_cast<int>(tempTime);
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  label->text = FormatClock(tempTime);
}

std::string Timer::FormatClock(float seconds) {
  const int minutes = static_cast<int>(seconds / 60.0f);
  const int rest = static_cast<int>(std::fmod(seconds, 60.0f));
  char text[32];
  std::snprintf(text, sizeof text, "%02d : %02d", minutes, rest);
  return text;
}

int Timer::getStars() const {
  const Level* level = CurrentLevel();
  return level ? StarsFor(level->time, time) : 1;
}

int Timer::StarsFor(float timeLimit, float playingTime) {
  // Without a time limit there is nothing to beat.
  if (timeLimit <= 0.0f) return 1;
  const float percentLeft = (timeLimit - playingTime) * 100.0f / timeLimit;
  if (percentLeft >= 30.0f) return 3;
  if (percentLeft >= 15.0f) return 2;
  return 1;
}

std::string Timer::getTime() {
  PlayerDataController* profile = PlayerDataController::Instance.get();
  if (!profile) return "00:00";
  if (time > profile->playerData.BestTime) profile->playerData.BestTime = time;
  return FormatClock(profile->playerData.BestTime);
}
