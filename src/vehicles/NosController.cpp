/*
 * Compares the effective boost with 1 on each physics step and switches the two effects
 * oppositely, touching an object only when its state must change.
 */
#include "vehicles/NosController.h"

#include "platform/vehicle/CarController.h"

void NosController::FixedUpdate() {
  CarController* car = carController.get();
  if (!car) return;
  const bool boosting = car->effectiveBoostInput() > 1.0f;
  if (GameObject* flame = nosParticles.get(); flame && flame->activeSelf() != boosting) flame->SetActive(boosting);
  if (GameObject* exhaust = defaultParticles.get(); exhaust && exhaust->activeSelf() == boosting)
    exhaust->SetActive(!boosting);
}
