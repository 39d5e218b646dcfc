/*
 * Keeps a list of panel handles that AddToCanvas appends to. Sort drops the empty ones, orders the
 * rest by depth and writes that order into the sibling indices. A new panel takes its place at the
 * next Sort, which Update runs.
 */
#include "presentation/ScreenSpaceCanvasScript.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"

const OperationTable& ScreenSpaceCanvasScript::operations() const {
  static const OperationTable table =
      OperationTable::Of<ScreenSpaceCanvasScript>({{"AddToCanvas", &ScreenSpaceCanvasScript::AddToCanvas}});
  return table;
}

void ScreenSpaceCanvasScript::Awake() { panels.clear(); }

void ScreenSpaceCanvasScript::Update() { Sort(); }

void ScreenSpaceCanvasScript::Sort() {
  // Has to come first, because the comparison below dereferences both handles.
  std::erase_if(panels, [](const Handle<DepthUIScript>& p) { return !p; });
  // Stable, so panels of equal depth keep their order from frame to frame.
  std::stable_sort(panels.begin(), panels.end(),
                   [](const Handle<DepthUIScript>& a, const Handle<DepthUIScript>& b) { return a->depth < b->depth; });
  // Depths 5, 1, 3 are now 1, 3, 5 and get indices 0, 1, 2.
  for (size_t i = 0; i < panels.size(); ++i) panels[i]->transform().SetSiblingIndex(static_cast<int>(i));
}

void ScreenSpaceCanvasScript::AddToCanvas(GameObject* objectToAdd) {
  DepthUIScript* panel = objectToAdd ? objectToAdd->GetComponent<DepthUIScript>() : nullptr;
  if (!panel) {
    Debug::LogError("ScreenSpaceCanvasScript: AddToCanvas needs an object with a DepthUIScript");
    return;
  }
  panels.push_back(panel);
}
