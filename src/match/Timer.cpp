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
Level* CurrentLevel() { return LevelsManager::instance ? LevelsManager::instance->CurrentLevel() : nullptr; }

/// Only level missions and soccer levels have a time limit; free driving has none.
bool CountsDown(const Level& level) {
  return level.isTimedMission && MConstants::CurrentGameMode != MConstants::GAME_MODES::FREE;
}
}  // namespace

void Timer::Awake() { Instance = this; }

void Timer::Start() {
  MConstants::isTimeOver = false;
  MConstants::isGameStart = false;
  // The level played stays the same all match; a missing one is reported once here.
  level_ = CurrentLevel();
  // Until the start the clock shows what the match will count from.
  tempTime = level_ && CountsDown(*level_) ? level_->time : 0.0f;
  ShowClock();
}

void Timer::resetTime() {
  MConstants::isTimeOver = false;
  time = 0.0f;
  steps_ = 0;
}

void Timer::FixedUpdate() {
  LevelsManager* levels = LevelsManager::instance.get();
  if (!levels || MConstants::isGameOver || !MConstants::isGameStart) return;
  // A decided match keeps the time it was decided at.
  if (HudMenuManager* hud = HudMenuManager::instance.get(); hud && hud->isMatchDecided()) return;
  // Counted in whole steps: a float sum of 0.02 s steps drifts below the
  // true time (1.99 s after 100 steps), and the clock and time-outs would lag.
  ++steps_;
  time = static_cast<float>(steps_ * static_cast<double>(Time::fixedDeltaTime()));
  const Level* level = level_.get();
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
    hud->TimeOut(true);
    return;
  }
  const bool soccer = MConstants::CurrentGameMode == MConstants::GAME_MODES::SOCCER_MODE;
  MConstants::isTimeOver = true;
  hud->TimeOut(soccer && hud->playerScore >= level.minimumGoals &&
               hud->TotalEnemiesKilled >= level.minimumCarsToDestroy);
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
