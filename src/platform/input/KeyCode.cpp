/*
 * Holds the display names of keys, pad buttons and axes, and looks them up in both directions. The
 * enum value is the index into each table, so the accessors do no range check and must not be
 * given Count.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace {
// Entries must follow the enum's order: Alpha0 is 27, so "0" sits at index 27. An entry left out
// compiles, but shifts each later name by one and leaves the last one empty.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kKeyNames = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Enter", "Esc",
    "Backspace", "Tab", "Left", "Right", "Up", "Down", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl",
    "Left Alt", "Right Alt", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> kButtonNames = {
    "None", "A", "B", "X", "Y", "Back", "Start", "LB", "RB", "Left Stick Press", "Right Stick Press",
    "D-Pad Up", "D-Pad Down", "D-Pad Left", "D-Pad Right"};

constexpr std::array<std::string_view, static_cast<size_t>(GamepadAxis::Count)> kAxisNames = {
    "None", "Left Stick", "Left Stick Up/Down", "Right Stick", "Right Stick Up/Down", "LT", "RT"};
}  // namespace

std::string_view KeyName(KeyCode key) { return kKeyNames[static_cast<size_t>(key)]; }
std::string_view GamepadButtonName(GamepadButton button) { return kButtonNames[static_cast<size_t>(button)]; }
std::string_view GamepadAxisName(GamepadAxis axis) { return kAxisNames[static_cast<size_t>(axis)]; }

std::string_view KeyCapName(KeyCode key) {
  switch (key) {
    case KeyCode::LeftShift:
    case KeyCode::RightShift: return "Shift";
    case KeyCode::LeftControl:
    case KeyCode::RightControl: return "Ctrl";
    case KeyCode::LeftAlt:
    case KeyCode::RightAlt: return "Alt";
    default: return KeyName(key);
  }
}

// The match is exact, including case: "Left Shift" is found, while "left shift" and the short cap
// name "Shift" give None. The search starts at 1 because the name "None" ends in the same result
// as an unknown one.
KeyCode KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

GamepadButton GamepadButtonFromName(std::string_view name) {
  for (size_t i = 1; i < kButtonNames.size(); ++i)
    if (kButtonNames[i] == name) return static_cast<GamepadButton>(i);
  return GamepadButton::None;
}
