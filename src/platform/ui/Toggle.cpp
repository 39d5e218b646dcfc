/*
 * Clicks and submits both flip through SetIsOn, which refreshes the graphic before telling
 * listeners.
 */
#include "platform/ui/Toggle.h"

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  Refresh();
}

void Toggle::OnPointerUp(bool inside) {
  // Checked again at release, since the control may have become unusable while held.
  if (inside && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnSubmit() { SetIsOn(!isOn_); }

void Toggle::Refresh() {
  Selectable::Refresh();
  if (Graphic* g = graphic.get(); g && g->enabled() != isOn_) g->SetEnabled(isOn_);
}
