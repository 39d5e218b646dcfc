/*
 * Swaps two wheel models by switching their renderers on and off; the renderer lists are gathered
 * once at start, and the trigger callbacks then work from them.
 */
#include "presentation/WaterWheel.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "state/MConstants.h"

std::vector<Handle<MeshRenderer>> WaterWheel::RenderersOf(const Handle<GameObject>& model) {
  std::vector<Handle<MeshRenderer>> renderers;
  // An unset model gives an empty list, on which Show does nothing.
  if (model)
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) renderers.emplace_back(r);
  return renderers;
}

void WaterWheel::Show(const std::vector<Handle<MeshRenderer>>& renderers, bool shown) {
  for (const Handle<MeshRenderer>& r : renderers)
    if (r) r->SetEnabled(shown);
}

void WaterWheel::Start() {
  WheelMeshRendrer = RenderersOf(WheelTransform);
  WaterWheelMeshRendrer = RenderersOf(WaterWheelTransform);
  ShowWater(false);
}

// Repeats while the contact lasts, so after the exit from one of two overlapping water volumes,
// the next call for the other brings the splash back.
void WaterWheel::OnTriggerStay(Collider& other) {
  if (other.gameObject().CompareTag(Tags::Water)) ShowWater(true);
}

void WaterWheel::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag(Tags::Water)) ShowWater(false);
}

// Both lists are set from one flag, in opposite senses, so the two models never stay shown
// together.
void WaterWheel::ShowWater(bool water) {
  Show(WheelMeshRendrer, !water);
  Show(WaterWheelMeshRendrer, water);
}
