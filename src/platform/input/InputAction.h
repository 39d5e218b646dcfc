// What the player can do, and which keys, buttons and axes do it: the one
// binding layer between the devices and the game. The driving controls, the
// back key and the menu's confirm key are bound here; the on-screen hints read
// their text from the same table, and the player's own choices (the settings
// file) change it through the bindable controls below.
#pragma once

#include <span>
#include <string>
#include <string_view>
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
  Kick,       // fires the magnet-held ball forward
  Pause,      // opens (and closes) the pause menu in a match: the back key or the pad's Start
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

/// Every action's binding, in InputAction order, as it stands now.
std::span<const ActionBinding> ActionBindings();
const ActionBinding& BindingOf(InputAction action);
/// Replaces every binding (a replay plays with the bindings it was recorded
/// with); a list that is not one binding per action, in order, changes nothing.
void SetActionBindings(std::span<const ActionBinding> bindings);
/// What the action is bound to, for hints: "Space / A", "A / D, Left / Right, Left Stick".
std::string BindingText(InputAction action);

/// One thing the player can rebind: a one-way action, or one direction of a
/// two-way one (steering left and right are two). Its key and pad button are
/// the first of that direction's keys and buttons; the others (the arrow
/// keys beside WASD, the sticks and triggers) stay as they are.
struct BindableControl {
  std::string_view id;     // its name in the settings file: "SteerLeft"
  std::string_view label;  // as the settings screen shows it: "STEER LEFT"
  InputAction action;
  bool negative = false;
};

/// The driving and match controls, in the order the settings screen lists them.
std::span<const BindableControl> BindableControls();
/// The control of that id, or nullptr.
const BindableControl* FindBindableControl(std::string_view id);
/// Its key, or KeyCode::None when it has none.
KeyCode BoundKey(const BindableControl& control);
/// Its pad button, or GamepadButton::None when it has none.
GamepadButton BoundButton(const BindableControl& control);
/// Puts the key (or the button) first in the control's list, in place of
/// the one chosen before; None changes nothing.
void BindKey(const BindableControl& control, KeyCode key);
void BindButton(const BindableControl& control, GamepadButton button);
/// Every binding back to the game's defaults.
void ResetBindings();
/// The other match controls the key also works, by label ("FIRE", "PAUSE"):
/// empty when it drives nothing else in a match.
std::vector<std::string> KeyConflicts(const BindableControl& control, KeyCode key);
std::vector<std::string> ButtonConflicts(const BindableControl& control, GamepadButton button);
/// The short hint a HUD button shows: its key and its pad button, "Space / A".
std::string KeyHint(InputAction action, bool negative = false);
