/*
 * Touches the light objects only when the brake state changes; isLightOn remembers what was last
 * shown.
 */
#include "presentation/LightsController.h"

void LightsController::Start() {
  carController = gameObject().GetComponentInParent<CarController>();
  // Puts the objects in step with isLightOn, whatever state they started in.
  Show(false);
}

void LightsController::FixedUpdate() {
  const CarController* car = carController.get();
  if (!car) return;
  if (car->brakeInput > 0.0f && !isLightOn)
    Show(true);
  else if (car->brakeInput == 0.0f && isLightOn)
    Show(false);
}

void LightsController::Show(bool on) {
  isLightOn = on;
  for (const Handle<GameObject>& light : Lights)
    if (light) light->SetActive(on);
}
