/*
 * Works out a control's state afresh from its flags and the groups above it, and Refresh writes
 * the matching colour into the target graphic's tint.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Starts at the control's own object, so a group there counts too. One enabled group that is not
  // interactable is enough to block.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
      return false;
  return true;
}

Selectable::State Selectable::state() const {
  // The order is the priority: a held control that becomes unusable shows Disabled, not Pressed.
  if (!IsInteractable()) return State::Disabled;
  if (heldBy_ > 0) return State::Pressed;
  if (hovered_ || selected_) return State::Highlighted;
  return State::Normal;
}

// Pointers holding it are let go by the UI system at its next frame, which
// sends the release.
void Selectable::OnDisable() {
  hovered_ = false;
  selected_ = false;
}

void Selectable::Refresh() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  switch (state()) {
    case State::Normal: g->tint_ = colors.normalColor; break;
    case State::Highlighted: g->tint_ = colors.highlightedColor; break;
    case State::Pressed: g->tint_ = colors.pressedColor; break;
    case State::Disabled: g->tint_ = colors.disabledColor; break;
  }
}

RectTransform* Selectable::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }
