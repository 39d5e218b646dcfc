/*
 * Swaps two wheel meshes by enabling one renderer and disabling the other. Start finds both and
 * shows the dry wheel.
 */
#include "vehicles/AIWaterWheels.h"

#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
// Passing true includes inactive children, so a mesh that starts switched off is still found.
MeshRenderer* RendererOf(const Handle<GameObject>& object) {
  return object ? object->GetComponentInChildren<MeshRenderer>(true) : nullptr;
}
void Show(const Handle<MeshRenderer>& renderer, bool visible) {
  if (renderer) renderer->SetEnabled(visible);
}
}  // namespace

void AIWaterWheels::Start() {
  zelkV3 = gameObject().GetComponentInParent<TavikSmartAICar>();
  wheelRenderer = RendererOf(WheelTransform);
  waterWheelRenderer = RendererOf(WaterWheelTransform);
  ShowWater(false);
}

void AIWaterWheels::OnTriggerStay(Collider& other) {
  // Stay repeats, so after leaving one of two overlapping water volumes the other brings the water
  // mesh back.
  if (other.gameObject().CompareTag(Tags::Water)) ShowWater(true);
}

void AIWaterWheels::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag(Tags::Water)) ShowWater(false);
}

void AIWaterWheels::ShowWater(bool inWater) {
  Show(wheelRenderer, !inWater);
  Show(waterWheelRenderer, inWater);
}
