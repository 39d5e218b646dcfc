// An on/off switch: a click (or Enter / A while selected) flips it. Its
// `graphic` (the check mark) is shown exactly while it is on.
#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Toggle : public Selectable {
 public:
  Handle<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  /// Runs onValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

 protected:
  void OnPointerUp(bool inside) override;
  void OnSubmit() override;
  void Refresh() override;

 private:
  bool isOn_ = true;
};
