// One input event in the game's own terms. The input system turns SDL's
// events into these, and tests inject them directly. Positions are pixels
// from the bottom-left corner of the screen.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/input/KeyCode.h"

struct InputEvent {
  enum class Type {
    KeyDown, KeyUp,
    MouseMove, MouseButtonDown, MouseButtonUp,
    TouchDown, TouchMove, TouchUp,
    GamepadAdded, GamepadRemoved, GamepadButtonDown, GamepadButtonUp, GamepadAxisMotion,
    Quit,  // the window was closed: the game ends after this frame
  };

  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;
  int mouseButton = 0;  // 0 left, 1 right, 2 middle
  Vector2 position;     // mouse and touch
  long long touchId = 0;
  int gamepad = 0;  // the pad's id, stable while it stays connected
  GamepadButton button = GamepadButton::None;
  GamepadAxis axis = GamepadAxis::None;
  float axisValue = 0;  // sticks -1..1 (up and right positive), triggers 0..1

  bool operator==(const InputEvent&) const = default;
};
