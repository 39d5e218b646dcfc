#include "state/MConstants.h"

std::string MConstants::SceneForEnvironment(int environment) {
  switch (environment) {
    case 1: return Env_1;
    case 2: return Env_2;
    case 3: return Env_3;
    default: return {};
  }
}

void MConstants::ResetToInitialValues() {
  CurrentLevelNumber = 5;
  isPlayerWin = false;
  Env_1 = Env_2 = Env_3 = "Stadium";
  RATE_US = kStorePage;
  isTimeOver = false;
  isGameOver = false;
  isGameStart = false;
  freezMagnet = false;
  CurrentGameMode = GAME_MODES::SOCCER_MODE;
  MagnetMode = SOCCER_MODE::NON_MAGNET;
}
