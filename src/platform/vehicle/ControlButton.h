// One driving button of the on-screen control set (gas, brake, left, right,
// handbrake, nitrous, gear). A finger or the mouse holds it through its UI
// button (or `held`); its key or gamepad binding holds it too, so the keyboard drives the same
// buttons that the screen shows. The control set moves `input` towards the
// held amount each frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/input/InputAction.h"
#include "platform/ui/Button.h"

class ControlButton final : public Component {
 public:
  ControlButton() = default;
  /// `sign` picks the half of a two-way axis that holds this button (steer left: -1);
  /// 0: no key holds it, only the screen.
  ControlButton(InputAction binding, float sign) : binding(binding), sign(sign) {}

  InputAction binding = InputAction::Throttle;
  float sign = 1.0f;
  /// Units per second that `input` rises while held and falls once released.
  float sensitivity = 5.0f;
  float gravity = 6.0f;

  /// The on-screen button that holds it while pressed; none: only `held` and the keys.
  Handle<Button> widget;
  /// Pressed on the screen (set by whatever stands in for the widget).
  bool held = false;
  /// The button's current value, 0..1.
  float input = 0.0f;
};
