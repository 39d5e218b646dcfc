/*
 * Fires the hold events by the count of presses, so overlapping fingers give one down and one up.
 */
#include "platform/ui/Button.h"

void Button::OnPointerDown(Vector2) {
  if (heldCount() == 1) onDown.Invoke();
}

void Button::OnPointerUp(bool inside) {
  if (heldCount() == 0) onUp.Invoke();
  if (inside && IsInteractable()) onClick.Invoke();
}

void Button::OnSubmit() { onClick.Invoke(); }
