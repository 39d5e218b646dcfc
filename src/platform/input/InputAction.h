// What the player can do, and which keys, buttons and axes do it. The driving
// controls, the back key and the menu's confirm key are bound here once; the
// on-screen hints read their text from the same table.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"

enum class InputAction {
  Steer,      // axis -1 (left) .. 1 (right)
  Throttle,   // 0..1
  Brake,      // 0..1; reverses once the car has stopped
  Handbrake,
  Jump,
  Fire,
  Nitro,
  Back,       // leave the current menu; pause in a match
  Submit,     // confirm the selected menu entry
  Tilt,       // axis -1..1: stands in for tilting the phone when steering by tilt
};

struct ActionBinding {
  InputAction action = InputAction::Steer;
  std::vector<KeyCode> keys;              // each gives +1 while held
  std::vector<KeyCode> negativeKeys;      // each gives -1 (two-way axes)
  std::vector<GamepadButton> buttons;     // +1
  std::vector<GamepadButton> negativeButtons;
  GamepadAxis axis = GamepadAxis::None;   // analogue source, added to the rest
  bool operator==(const ActionBinding&) const = default;
};

/// Every action's binding, in InputAction order.
std::span<const ActionBinding> ActionBindings();
const ActionBinding& BindingOf(InputAction action);
/// Replaces every binding (a replay plays with the bindings it was recorded
/// with); a list that is not one binding per action, in order, changes nothing.
void SetActionBindings(std::span<const ActionBinding> bindings);
/// What the action is bound to, for hints: "Space / A", "A / D, Left / Right, Left Stick".
std::string BindingText(InputAction action);
