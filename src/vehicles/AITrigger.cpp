/*
 * Raises the AI car's collision preference when a player-tagged collider enters and lowers it
 * again a quarter of a second after one leaves.
 */
#include "vehicles/AITrigger.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
bool IsPlayer(const Collider& other) {
  const GameObject& o = other.gameObject();
  return o.CompareTag(Tags::Player) || o.CompareTag(Tags::PlayerTrigger);
}
}  // namespace

const OperationTable& AITrigger::operations() const {
  // The delayed call in OnTriggerExit names its method by this string, so the two spellings have
  // to stay equal.
  static const OperationTable table = OperationTable::Of<AITrigger>({{"ResetPreferAI", &AITrigger::ResetPreferAI}});
  return table;
}

void AITrigger::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other)) return;
  if (aiCar) aiCar->preferAI = true;
  Debug::Log("AITrigger: the player is close");
}

void AITrigger::OnTriggerExit(Collider& other) {
  if (!IsPlayer(other)) return;
  Invoke("ResetPreferAI", 0.25f);
  Debug::Log("AITrigger: the player has left");
}

void AITrigger::ResetPreferAI() {
  if (aiCar) aiCar->preferAI = false;
}
