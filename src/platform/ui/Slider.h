// A horizontal slider with a value 0..1 (left to right): pressing or
// dragging sets the value from the pointer's place along the slider, and the
// left and right keys step it while it is selected. `fillRect` (stretched
// from the left to the value) and `handleRect` (placed at the value) follow
// the value; either may be left empty.
#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Slider : public Selectable {
 public:
  static constexpr float kKeyStep = 0.1f;

  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  /// Clamps to 0..1; runs onValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

 protected:
  void OnPointerDown(Vector2 point) override;
  void OnDrag(Vector2 point) override;
  bool OnMove(MoveDirection direction) override;
  void Refresh() override;

 private:
  void SetFromPoint(Vector2 point);
  float value_ = 0;
};
