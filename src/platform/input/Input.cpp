/*
 * Answers questions about the current frame's input from one shared snapshot, state_. Action
 * queries look up the action's current bindings and test each key and button through the simpler
 * queries here. UseActionDown clears press bits and Rumble records a request, so what later
 * callers in the frame get depends on call order.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

bool Input::GetGamepadButton(GamepadButton button) {
  for (const GamepadState& pad : state_.gamepads)
    if (pad.buttons.held[static_cast<size_t>(button)]) return true;
  return false;
}

bool Input::GetGamepadButtonDown(GamepadButton button) {
  for (const GamepadState& pad : state_.gamepads)
    if (pad.buttons.down[static_cast<size_t>(button)]) return true;
  return false;
}

float Input::GetGamepadAxis(GamepadAxis axis) {
  float best = 0.0f;
  for (const GamepadState& pad : state_.gamepads) {
    float v = pad.axes[static_cast<size_t>(axis)];
    // Compares by size but keeps the sign: pads at 0.5 and -0.8 give -0.8. On a tie the earlier
    // pad wins.
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

float Input::GetAxis(InputAction action) {
  const ActionBinding& b = BindingOf(action);
  float value = 0.0f;
  for (KeyCode k : b.keys)
    if (GetKey(k)) value = std::max(value, 1.0f);
  for (GamepadButton button : b.buttons)
    if (GetGamepadButton(button)) value = std::max(value, 1.0f);
  float negative = 0.0f;
  for (KeyCode k : b.negativeKeys)
    if (GetKey(k)) negative = 1.0f;
  for (GamepadButton button : b.negativeButtons)
    if (GetGamepadButton(button)) negative = 1.0f;
  // Opposite directions cancel, and the pad axis is added before the clamp: D held with the stick
  // at -0.4 gives 1 - 0 - 0.4 = 0.6.
  value -= negative;
  if (b.axis != GamepadAxis::None) value += GetGamepadAxis(b.axis);
  const bool twoWay = !b.negativeKeys.empty() || !b.negativeButtons.empty();
  return Mathf::Clamp(value, twoWay ? -1.0f : 0.0f, 1.0f);
}

bool Input::GetActionDown(InputAction action) {
  const ActionBinding& b = BindingOf(action);
  for (KeyCode k : b.keys)
    if (GetKeyDown(k)) return true;
  for (GamepadButton button : b.buttons)
    if (GetGamepadButtonDown(button)) return true;
  return false;
}

void Input::UseActionDown(InputAction action) {
  const ActionBinding& b = BindingOf(action);
  // These bits belong to the key, not the action, so other actions sharing it lose the press too:
  // with the default bindings, using Back also hides Escape from Pause.
  for (KeyCode k : b.keys) state_.keys.down[Index(k)] = false;
  for (GamepadState& pad : state_.gamepads)
    for (GamepadButton button : b.buttons) pad.buttons.down[static_cast<size_t>(button)] = false;
}

KeyCode Input::AnyKeyDown() {
  for (size_t i = 1; i < static_cast<size_t>(KeyCode::Count); ++i)
    if (state_.keys.down[i]) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

GamepadButton Input::AnyGamepadButtonDown() {
  for (const GamepadState& pad : state_.gamepads)
    for (size_t i = 1; i < static_cast<size_t>(GamepadButton::Count); ++i)
      if (pad.buttons.down[i]) return static_cast<GamepadButton>(i);
  return GamepadButton::None;
}

void Input::Rumble(float strength, float seconds) {
  if (!rumbleEnabled || strength <= 0 || seconds <= 0) return;
  RumbleRequest& r = state_.rumble;
  // An equal strength passes and replaces the duration.
  if (strength < r.strength) return;
  r.strength = std::min(strength, 1.0f);
  r.seconds = seconds;
}
