#include "match/HudMenuManager.h"

#include "match/Level.h"
#include "match/LevelsManager.h"
#include "state/MConstants.h"
#include "vehicles/Zelk_Demo.h"

const OperationTable& HudMenuManager::operations() const {
  static const OperationTable table = OperationTable::Of<HudMenuManager>({{"GameOver", &HudMenuManager::GameOver}});
  return table;
}

void HudMenuManager::Awake() {
  TotalEnemiesToKill = 0;
  instance = this;
  MConstants::isGameOver = false;
  refreshHealth();
  isDamageEnabled = true;
  if (KickButton) KickButton->SetActive(false);
  IsGoalReset = false;
}

void HudMenuManager::refreshHealth() {
  if (Image* bar = PlayerHealth.get()) bar->fillAmount = currentHealth / MAX_HEALTH;
}

void HudMenuManager::doDamage(float pDamage) {
  if (!isDamageEnabled) return;
  currentHealth -= pDamage;
  refreshHealth();
  if (currentHealth > 0.0f) return;
  Zelk_Demo* director = Zelk_Demo::instance.get();
  const Level* level = LevelsManager::instance ? LevelsManager::instance->CurrentLevel() : nullptr;
  if (MConstants::CurrentGameMode != MConstants::GAME_MODES::LEVEL && level && level->isRespawnAble) {
    if (director) director->reSpawnPlayer(true);
    return;
  }
  if (director) director->reSpawnPlayer(false);
  isDamageEnabled = false;
  MConstants::isPlayerWin = false;
  Invoke("GameOver", 3.0f);
}

void HudMenuManager::GameOver() {
  if (!MConstants::isPlayerWin) MConstants::isGameOver = true;
  if (gameOverMenu) gameOverMenu->SetActive(true);
}
