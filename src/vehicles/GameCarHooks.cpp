/*
 * Stores the published speed in a HUD static whether or not a HUD exists, while a damage event
 * without a HUD is dropped.
 */
#include "vehicles/GameCarHooks.h"

#include "match/HudMenuManager.h"
#include "platform/vehicle/CarHooks.h"

namespace {
constexpr float kCarDamage = 100.0f;

void PublishSpeed(float speed) { HudMenuManager::PlayerSpeed = speed; }

void SendDamage() {
  if (HudMenuManager* hud = HudMenuManager::instance.get()) hud->doDamage(kCarDamage);
}
}  // namespace

void InstallCarHooks() {
  CarHooks::publishSpeed = PublishSpeed;
  CarHooks::sendDamage = SendDamage;
}
