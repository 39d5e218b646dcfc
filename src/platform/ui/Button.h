// A button. `onClick` runs when a press is released over the button (or on
// Enter / the gamepad's A while it is selected). Driving buttons are held
// instead: `onDown` and `onUp` run when the first finger (or the mouse)
// presses it and the last one lets go, and `inputValue()` reads 1 while it
// is held and 0 otherwise. A finger that slides off a held button keeps it
// held until it is lifted, as on-screen pedals should.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Button : public Selectable {
 public:
  UiEvent<> onClick;
  UiEvent<> onDown;
  UiEvent<> onUp;

  /// The driving input of the button, 0..1.
  float inputValue() const { return isHeld() ? 1.0f : 0.0f; }

 protected:
  void OnPointerDown(Vector2 point) override;
  void OnPointerUp(bool inside) override;
  void OnSubmit() override;
};
