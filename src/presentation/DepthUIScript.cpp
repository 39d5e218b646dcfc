/*
 * Fades a panel through its CanvasGroup and switches the object on or off by the same alpha.
 */
#include "presentation/DepthUIScript.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

const OperationTable& DepthUIScript::operations() const {
  static const OperationTable table = OperationTable::Of<DepthUIScript>({{"SetAlpha", &DepthUIScript::SetAlpha}});
  return table;
}

void DepthUIScript::Start() { Group(); }

CanvasGroup* DepthUIScript::Group() {
  // A failed lookup is tried again, and logged again, on the next call.
  if (!canvasGroup) {
    canvasGroup = gameObject().GetComponent<CanvasGroup>();
    if (!canvasGroup) Debug::LogError("DepthUIScript: '" + gameObject().name + "' has no CanvasGroup to fade");
  }
  return canvasGroup.get();
}

void DepthUIScript::SetAlpha(float alpha) {
  if (CanvasGroup* group = Group()) group->alpha = alpha;
  // Runs even without a group, so the panel still shows and hides.
  gameObject().SetActive(alpha > 0);
}
