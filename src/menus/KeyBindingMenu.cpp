/*
 * Runs a one-at-a-time wait for a new key or pad button and redraws the rows of the controls page.
 * Listen records the row, the device and the frame; Update then polls input until a press is bound
 * or the wait is given up, and StopListening ends the wait either way. A bound press goes on to
 * Save, which stores the live bindings and redraws. While a row waits, listening_ holds its index
 * and menu navigation is held, so the two have to change together.
 */
#include "menus/KeyBindingMenu.h"

#include <algorithm>
#include <string>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputAction.h"
#include "platform/ui/UiSystem.h"
#include "state/GameSettings.h"

namespace {
const char* const kWaitingKey = "PRESS A KEY";
const char* const kWaitingPad = "PRESS A BUTTON";

// Puts the separator before every label but the first: "Horn" and "Jump" give "Horn, Jump", and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& labels) {
  std::string text;
  for (const std::string& l : labels) text += (text.empty() ? "" : ", ") + l;
  return text;
}
// A control with no pad button of its own may still have a trigger (gas, brake).
std::string PadText(const BindableControl& c, GamepadButton button) {
  if (button != GamepadButton::None) return std::string(GamepadButtonName(button));
  const ActionBinding& b = BindingOf(c.action);
  // Only the two triggers are named here; a control on any other axis shows "-".
  const bool trigger = b.axis == GamepadAxis::LeftTrigger || b.axis == GamepadAxis::RightTrigger;
  return trigger ? std::string(GamepadAxisName(b.axis)) : "-";
}
}  // namespace

const OperationTable& KeyBindingMenu::operations() const {
  static const OperationTable table = OperationTable::Of<KeyBindingMenu>({
      {"ListenKey", &KeyBindingMenu::ListenKey},
      {"ListenPad", &KeyBindingMenu::ListenPad},
      {"ResetToDefaults", &KeyBindingMenu::ResetToDefaults},
  });
  return table;
}

void KeyBindingMenu::OnEnable() {
  StopListening();
  // Needed even after StopListening, which returns before its own redraw when no row was waiting.
  Refresh();
}

void KeyBindingMenu::OnDisable() { StopListening(); }

void KeyBindingMenu::ListenKey(int row) { Listen(row, false); }
void KeyBindingMenu::ListenPad(int row) { Listen(row, true); }

void KeyBindingMenu::Listen(int row, bool pad) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  // Ends a wait on another row first, so at most one row shows a prompt. A row out of range has
  // already returned and leaves a running wait alone.
  StopListening();
  listening_ = row;
  listeningPad_ = pad;
  listenFrame_ = Time::frameCount();
  UiSystem::holdNavigation = true;  // the key pressed next is a binding, not a move
  Refresh();
}

void KeyBindingMenu::StopListening() {
  if (listening_ < 0) return;
  listening_ = -1;
  UiSystem::holdNavigation = false;
  Refresh();
}

void KeyBindingMenu::Update() {
  // Skips the frame the wait began in, or the press that chose the field could be bound at once.
  if (listening_ < 0 || Time::frameCount() == listenFrame_) return;
  const BindableControl& control = BindableControls()[static_cast<size_t>(listening_)];
  const KeyCode key = Input::AnyKeyDown();
  const GamepadButton button = Input::AnyGamepadButtonDown();
  // Checked before binding and for both devices, so Escape, Start and Back cannot be bound from
  // this page.
  const bool giveUp = key == KeyCode::Escape || button == GamepadButton::Start || button == GamepadButton::Back;
  if (giveUp) {
    // The same press must not close the popup as well.
    Input::UseActionDown(InputAction::Back);
    StopListening();
    return;
  }
  if (!listeningPad_ && key != KeyCode::None) {
    BindKey(control, key);
  } else if (listeningPad_ && button != GamepadButton::None) {
    BindButton(control, button);
  } else {
    // Nothing pressed, or a press on the other device: the wait goes on.
    return;
  }
  Input::UseActionDown(InputAction::Submit);
  StopListening();
  Save();
}

void KeyBindingMenu::ResetToDefaults() {
  StopListening();
  ResetBindings();
  Save();
  Refresh();
}

void KeyBindingMenu::Save() {
  // Capture comes before the write, so that the saved settings include the binding just changed.
  GameSettings::current.CaptureBindings();
  GameSettings::current.Save();
  Refresh();
}

void KeyBindingMenu::Refresh() {
  const auto controls = BindableControls();
  for (size_t i = 0; i < rows.size() && i < controls.size(); ++i) {
    const BindableControl& c = controls[i];
    const bool waiting = static_cast<int>(i) == listening_;
    const KeyCode key = BoundKey(c);
    const GamepadButton button = BoundButton(c);
    if (Text* t = rows[i].key.get()) t->text = waiting && !listeningPad_ ? kWaitingKey : std::string(KeyName(key));
    if (Text* t = rows[i].pad.get()) t->text = waiting && listeningPad_ ? kWaitingPad : PadText(c, button);
    // A label that clashes on both key and pad is listed once: key clashes "Jump" and pad clashes
    // "Jump", "Horn" read "ALSO Jump, Horn".
    std::vector<std::string> clashes = KeyConflicts(c, key);
    for (const std::string& label : ButtonConflicts(c, button))
      if (std::find(clashes.begin(), clashes.end(), label) == clashes.end()) clashes.push_back(label);
    if (Text* t = rows[i].conflicts.get()) t->text = clashes.empty() ? "" : "ALSO " + Joined(clashes);
  }
}
