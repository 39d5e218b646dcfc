/*
 * Looks up scene and mode names for the session record and puts its static members back to their
 * starting values, on request or when the runtime resets.
 */
#include "state/MConstants.h"

#include "platform/core/Runtime.h"

namespace {
// The bool exists only for its initialiser, which registers the reset during static
// initialisation.
[[maybe_unused]] const bool kResetWithTheRuntime = Runtime::AddProcessReset(&MConstants::ResetToInitialValues);
}  // namespace

std::string MConstants::SceneForEnvironment(int environment) {
  switch (environment) {
    case 1: return Env_1;
    case 2: return Env_2;
    case 3: return Env_3;
    default: return {};
  }
}

// A changeable member left out here would carry its value over a reset.
void MConstants::ResetToInitialValues() {
  CurrentLevelNumber = Initial::CurrentLevelNumber;
  isPlayerWin = Initial::isPlayerWin;
  Env_1 = Env_2 = Env_3 = Initial::Env;
  RATE_US = Initial::RATE_US;
  isTimeOver = Initial::isTimeOver;
  isGameOver = Initial::isGameOver;
  isGameStart = Initial::isGameStart;
  freezMagnet = Initial::freezMagnet;
  CurrentGameMode = Initial::CurrentGameMode;
  MagnetMode = Initial::MagnetMode;
}

const char* MConstants::ModeName(GAME_MODES mode) {
  switch (mode) {
    case GAME_MODES::FREE: return "free";
    case GAME_MODES::LEVEL: return "level";
    case GAME_MODES::SOCCER_MODE: return "soccer";
  }
  return "soccer";
}

const char* MConstants::BallName(SOCCER_MODE ball) { return ball == SOCCER_MODE::MAGNET ? "magnet" : "plain"; }
