// Keyboard keys by their place on a US layout (so WASD stays where the hand
// expects it on any layout), and gamepad buttons and axes by their place on a
// standard controller (A at the bottom of the right cluster).
#pragma once

#include <string_view>

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

enum class GamepadButton {
  None, A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, LeftStick, RightStick,
  DPadUp, DPadDown, DPadLeft, DPadRight, Count
};

enum class GamepadAxis { None, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// What the key is called on its cap ("W", "Space", "Left").
std::string_view KeyName(KeyCode key);
/// The name short enough for a key cap on screen: "Shift" for either shift
/// key, "Ctrl", "Alt"; the others as KeyName gives them.
std::string_view KeyCapName(KeyCode key);
/// The key or button of that name (as KeyName and GamepadButtonName give
/// them), or None.
KeyCode KeyFromName(std::string_view name);
GamepadButton GamepadButtonFromName(std::string_view name);
std::string_view GamepadButtonName(GamepadButton button);
std::string_view GamepadAxisName(GamepadAxis axis);
