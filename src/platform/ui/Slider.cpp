/*
 * Pointer and key input both end in SetValue, which clamps, refreshes the parts and then notifies;
 * Refresh writes the value as anchors, leaving the moving to layout.
 */
#include "platform/ui/Slider.h"

void Slider::SetValue(float value) {
  float before = value_;
  SetValueWithoutNotify(value);
  // Compared after clamping, so a step right from 1 notifies nobody.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Mathf::Clamp01(value);
  Refresh();
}

void Slider::OnPointerDown(Vector2 point) { SetFromPoint(point); }
void Slider::OnDrag(Vector2 point) { SetFromPoint(point); }

bool Slider::OnMove(MoveDirection direction) {
  if (direction == MoveDirection::Left) SetValue(value_ - kKeyStep);
  else if (direction == MoveDirection::Right) SetValue(value_ + kKeyStep);
  else return false;
  return true;
}

void Slider::SetFromPoint(Vector2 point) {
  const RectTransform* rt = rectTransform();
  if (!rt || rt->rect().width <= 0) return;
  // With x 100 and width 200, a point at 150 gives 0.25; SetValue clamps points beyond the ends.
  SetValue((point.x - rt->rect().x) / rt->rect().width);
}

void Slider::Refresh() {
  Selectable::Refresh();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {value_, 1};
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = {value_, 0};
    handle->anchorMax = {value_, 1};
  }
}
