/*
 * Publishes the scene's finish line through instance and hides the marker while the armed player
 * stays in its volume.
 */
#include "match/FinishLineController.h"

#include "match/HudMenuManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "state/MConstants.h"

namespace {
constexpr float kMarkerSeconds = 3.0f;
}  // namespace

const OperationTable& FinishLineController::operations() const {
  static const OperationTable table =
      OperationTable::Of<FinishLineController>({{"gameOver", &FinishLineController::gameOver}});
  return table;
}

void FinishLineController::Awake() { instance = this; }

void FinishLineController::gameOver() {
  if (HudMenuManager* hud = HudMenuManager::instance.get()) hud->GameOver();
}

void FinishLineController::OnTriggerStay(Collider& other) {
  // With enterTime at 0, an armed player still leaves the marker up at 2.9 s and hides it at 3.1
  // s. FinishPointMechanism sets and clears the flag.
  if (!other.gameObject().CompareTag(Tags::PlayerCollider)) return;
  // The match clock: seconds since this scene was loaded.
  if (Time::timeSinceLevelLoad() > enterTime + kMarkerSeconds && isValidFinishLineCrossing)
    if (GameObject* marker = cylinder.get()) marker->SetActive(false);
}
