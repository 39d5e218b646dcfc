/*
 * Answers the player's collider entering the trigger by giving the parked car to the director's
 * switchVehicle, then replaying the black curtain. Deactivating its own object at the end is what
 * limits it to one use.
 */
#include "vehicles/VehicleSwitcher.h"

#include "match/HudMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/CarController.h"
#include "state/MConstants.h"
#include "vehicles/Zelk_Demo.h"

void VehicleSwitcher::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(Tags::PlayerCollider)) return;
  if (Zelk_Demo* director = Zelk_Demo::instance.get(); director && currentCarController)
    director->switchVehicle(*currentCarController);
  if (HudMenuManager* hud = HudMenuManager::instance.get(); hud && hud->BlackCurtain) {
    // Switched off first, so a curtain that is already active goes through activation again.
    hud->BlackCurtain->SetActive(false);
    hud->BlackCurtain->SetActive(true);
  }
  gameObject().SetActive(false);
}
