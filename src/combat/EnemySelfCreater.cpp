/*
 * Turns a marker in the scene into a configured AI car when the marker starts. It counts the
 * enemy, instantiates the car at the marker, copies the marker's settings onto it, and then
 * registers it with the reserve list, the stadium and the level as its flags require.
 */
#include "combat/EnemySelfCreater.h"

#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "soccer/AIBallController.h"
#include "soccer/StadiumController.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"

void EnemySelfCreater::Start() {
  // A team-mate is on the player's side: not an enemy to destroy.
  if (!isPlayerAI) HudMenuManager::TotalEnemiesToKill += 1;
  if (!eneyVehicle) {
    Debug::LogError("EnemySelfCreater: " + gameObject().name + " has no car to create");
    return;
  }
  const Transform& marker = transform();
  GameObject& copy = Instantiate(*eneyVehicle, marker.position() + Vector3::up(), marker.rotation());
  TavikSmartAICar* car = copy.GetComponent<TavikSmartAICar>();
  if (!car) {
    Debug::LogError("EnemySelfCreater: " + eneyVehicle->name() + " is not an AI car");
    return;
  }
  car->waypointsContainer = waypointsContainer;
  car->isSemiFollowPlayer = isSemiFollowPlayer;
  car->FollowPlayer = FollowPlayer;
  car->isPlayerAI = isPlayerAI;
  car->engineTorque = skill.engineTorque;
  car->maximumSpeed = skill.maximumSpeed;
  car->damageToPlayer = skill.damageToPlayer;
  // Comes after the settings above, so the car is enabled with them in place; in other modes its
  // enabled state stays as instantiated.
  if (MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL) car->SetEnabled(true);
  if (IsReserve) {
    // The list keeps a reference to the reserve car, which is then deactivated.
    if (LevelsManager* levels = LevelsManager::instance.get()) levels->reserveEnemiesList.push_back(copy);
    copy.SetActive(false);
  }
  if (isPlayerAI) {
    if (StadiumController* stadium = StadiumController::instance.get()) {
      stadium->playerAICar = car;
      if (AIBallController* ball = copy.GetComponent<AIBallController>()) ball->isPlayerAI = true;
    }
  }
  // Reserves and team-mates are listed here as well as opponents.
  if (Level* owner = level.get()) owner->smartCarList.push_back(car);
}
