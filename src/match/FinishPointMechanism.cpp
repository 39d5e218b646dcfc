/*
 * Counts laps from trigger entries and settles the finishing order. For the player, the arming
 * trigger sets a flag on the shared FinishLineController, and the line counts a crossing while it
 * is set. AI cars are counted at the line without arming. Those that finish raise a total in
 * LevelsManager, from which the player's place is taken.
 */
#include "match/FinishPointMechanism.h"

#include "match/FinishLineController.h"
#include "match/HudMenuManager.h"
#include "match/LevelsManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"

void FinishPointMechanism::OnTriggerEnter(Collider& other) {
  GameObject& object = other.gameObject();
  if (object.CompareTag(Tags::PlayerCollider)) PlayerCrossed();
  if (object.CompareTag(Tags::AICarCollider) && !isfinishLineCorectChecker) AICarCrossed(object);
}

void FinishPointMechanism::PlayerCrossed() {
  FinishLineController* line = FinishLineController::instance.get();
  if (!line) {
    Debug::LogError("FinishPointMechanism " + gameObject().name + ": the race has no FinishLineController");
    return;
  }
  if (isfinishLineCorectChecker) {
    line->isValidFinishLineCrossing = true;
    if (GameObject* h = hurdle.get()) h->SetActive(false);
    return;
  }
  if (!line->isValidFinishLineCrossing) return;
  // Cleared before counting, so a second collider of the same car entering the line adds no lap.
  line->isValidFinishLineCrossing = false;
  LevelsManager* levels = LevelsManager::instance.get();
  if (!levels) return;
  levels->PlayerLaps += 1;
  // With 3 laps set, counts up to 3 race on and the count of 4 ends the race.
  if (levels->PlayerLaps <= levels->currentLevelsNumbersOfLaps) return;
  // Two AI cars already home make the player third.
  levels->PlayerPosition = levels->totalVehicleReachedBeforePlayer + 1;
  levels->SetEndTime();
  if (HudMenuManager* hud = HudMenuManager::instance.get()) hud->RaceFinished(levels->PlayerPosition);
}

void FinishPointMechanism::AICarCrossed(GameObject& collider) {
  TavikSmartAICar* car = collider.GetComponentInParent<TavikSmartAICar>();
  LevelsManager* levels = LevelsManager::instance.get();
  if (!car || !levels) return;
  car->currentLap += 1;
  // Counted once: a finished car that rolls back over the line is not a second finisher.
  if (car->currentLap != levels->currentLevelsNumbersOfLaps + 1) return;
  levels->totalVehicleReachedBeforePlayer += 1;
  car->FinishRace();
  car->endTime = Time::time();
  // The player can no longer finish first: the race is lost now, not after the player's last lap.
  if (levels->PlayerPosition == 0)
    if (HudMenuManager* hud = HudMenuManager::instance.get()) hud->RivalFinished();
}
