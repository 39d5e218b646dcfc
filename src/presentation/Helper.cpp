/*
 * Turns the marker towards a tagged object and hides its mesh once that object is near.
 */
#include "presentation/Helper.h"

#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "state/MConstants.h"

void Helper::Update() {
  // Searched for again while the handle is empty, so a target that appears later is still picked
  // up.
  if (!Target) Target = GameObject::FindWithTag(Tags::PlayerTarget);
  // Put away, but this frame's turn still runs.
  if (MConstants::isGameOver || MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL) gameObject().SetActive(false);
  transform().SetEulerAngles({0, transform().eulerAngles().y, 0});
  const GameObject* target = Target.get();
  if (!target) return;
  const Vector3 at = target->transform().position();
  if (Vector3::Distance(transform().position(), at) <= DistanceToHide) {
    // Only the renderer is disabled; the object stays active and Update keeps running.
    if (MeshRenderer* mesh = gameObject().GetComponentInChildren<MeshRenderer>()) mesh->SetEnabled(false);
  } else {
    transform().LookAt(at);
  }
}
