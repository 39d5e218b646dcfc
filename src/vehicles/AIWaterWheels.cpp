/*
 * Swaps a wheel between two sets of renderers as water triggers report contact. Start collects
 * both sets, and ShowWater then shows one and hides the other.
 */
#include "vehicles/AIWaterWheels.h"

#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/WaterWheel.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"

void AIWaterWheels::Start() {
  zelkV3 = gameObject().GetComponentInParent<TavikSmartAICar>();
  wheelRenderers = WaterWheel::RenderersOf(WheelTransform);
  waterWheelRenderers = WaterWheel::RenderersOf(WaterWheelTransform);
  ShowWater(false);
}

// Repeats while contact lasts, so after leaving one of two overlapping water volumes the next call
// restores the water look.
void AIWaterWheels::OnTriggerStay(Collider& other) {
  if (other.gameObject().CompareTag(Tags::Water)) ShowWater(true);
}

void AIWaterWheels::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag(Tags::Water)) ShowWater(false);
}

void AIWaterWheels::ShowWater(bool inWater) {
  WaterWheel::Show(wheelRenderers, !inWater);
  WaterWheel::Show(waterWheelRenderers, inWater);
}
