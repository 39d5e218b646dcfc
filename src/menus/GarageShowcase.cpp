/*
 * While the garage menu is inactive, compares each car's active state with the profile's selection
 * every frame and corrects those that differ.
 */
#include "menus/GarageShowcase.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "state/PlayerDataController.h"

void GarageShowcase::LateUpdate() {
  VehicleMenuManager* g = garage.get();
  PlayerDataController* controller = PlayerDataController::Instance.get();
  if (!g || g->isActiveAndEnabled() || !controller) return;
  const int selected = controller->playerData.CurrentSelectedVehicle;
  for (int n = VehicleMenuManager::minCars; n <= VehicleMenuManager::maxCars; ++n) {
    GameObject* car = g->GarageCars[n - 1].get();
    if (!car) continue;
    const bool shown = n == selected;
    // Cars already in the right state are skipped, so position and animator are set just once,
    // when a car is switched on.
    if (car->activeSelf() == shown) continue;
    car->SetActive(shown);
    if (!shown) continue;
    car->transform().SetPosition(g->homeOf(n));
    if (Animator* spin = car->GetComponent<Animator>()) spin->SetEnabled(true);
  }
}
