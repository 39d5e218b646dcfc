// The input of the current frame, read by game code: a snapshot taken at the
// start of each frame by the InputSystem, so every reader in a frame sees the
// same values. "Down" and "Up" are true for the one frame in which the key
// went down or up; a press and release inside one frame still reads as Down
// (and Up) that frame. Positions are pixels from the bottom-left corner.
#pragma once

#include <array>
#include <bitset>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Vector2.h"
#include "platform/input/InputAction.h"
#include "platform/input/KeyCode.h"

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  long long fingerId = 0;
  Vector2 position;
  TouchPhase phase = TouchPhase::Began;
};

struct ButtonStates {
  static constexpr size_t kButtons = 64;
  std::bitset<kButtons> held, down, up;
  void Press(size_t i) {
    if (!held[i]) down[i] = true;
    held[i] = true;
  }
  void Release(size_t i) {
    if (held[i]) up[i] = true;
    held[i] = false;
  }
  void NewFrame() {
    down.reset();
    up.reset();
  }
};

static_assert(static_cast<size_t>(KeyCode::Count) <= ButtonStates::kButtons, "every key needs a bit");
static_assert(static_cast<size_t>(GamepadButton::Count) <= ButtonStates::kButtons, "every button needs a bit");

struct GamepadState {
  int id = 0;
  ButtonStates buttons;
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
};

/// A shake asked of the pads, sent to them at the start of the next frame.
struct RumbleRequest {
  float strength = 0;  // 0..1
  float seconds = 0;
};

struct InputState {
  ButtonStates keys;
  ButtonStates mouseButtons;
  Vector2 mousePosition;
  std::vector<Touch> touches;
  std::vector<GamepadState> gamepads;  // connected pads, in connection order
  RumbleRequest rumble;                // the strongest asked for since the last frame
};

class Input {
 public:
  static bool GetKey(KeyCode key) { return state_.keys.held[Index(key)]; }
  static bool GetKeyDown(KeyCode key) { return state_.keys.down[Index(key)]; }
  static bool GetKeyUp(KeyCode key) { return state_.keys.up[Index(key)]; }

  static bool GetMouseButton(int button) { return ValidMouse(button) && state_.mouseButtons.held[button]; }
  static bool GetMouseButtonDown(int button) { return ValidMouse(button) && state_.mouseButtons.down[button]; }
  static bool GetMouseButtonUp(int button) { return ValidMouse(button) && state_.mouseButtons.up[button]; }
  static Vector2 mousePosition() { return state_.mousePosition; }

  /// Fingers on the screen this frame, and those lifted this frame (phase Ended).
  static const std::vector<Touch>& touches() { return state_.touches; }
  static int touchCount() { return static_cast<int>(state_.touches.size()); }

  static int gamepadCount() { return static_cast<int>(state_.gamepads.size()); }
  /// On any connected pad.
  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonDown(GamepadButton button);
  /// The value furthest from rest over all connected pads.
  static float GetGamepadAxis(GamepadAxis axis);

  /// An action's value from all its bindings: two-way axes -1..1, others 0..1.
  static float GetAxis(InputAction action);
  /// True in the frame any of the action's keys or buttons went down.
  static bool GetActionDown(InputAction action);
  /// The back key (Escape, the pad's Back or B) went down this frame.
  static bool GetBackKeyDown() { return GetActionDown(InputAction::Back); }
  /// Takes this frame's press of the action away from everyone who reads it
  /// later in the frame: what handled it (a popup closed by the back key) keeps
  /// the screens beneath from acting on it too. Held state is left alone.
  static void UseActionDown(InputAction action);

  /// The first key (or pad button) that went down this frame, or None: how a
  /// key to bind is taken.
  static KeyCode AnyKeyDown();
  static GamepadButton AnyGamepadButtonDown();

  /// Shakes the pads that can (a hard hit, a goal): the strongest request of
  /// a frame wins. Nothing happens while rumble is off in the settings.
  static void Rumble(float strength, float seconds);
  static inline bool rumbleEnabled = true;

  static const InputState& state() { return state_; }
  /// Forgets every key, button, touch and pad, as in a fresh process.
  static void ResetState() { state_ = {}; }

 private:
  friend class InputSystem;
  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  static bool ValidMouse(int button) { return button >= 0 && button < 3; }
  static inline InputState state_;
  static inline const bool resetWithTheRuntime_ = Runtime::AddProcessReset([] {
    ResetState();
    rumbleEnabled = true;
  });
};
