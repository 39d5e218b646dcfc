/*
 * Holds the one table that says which keys, pad buttons and axis drive each action, and lets it be
 * read, replaced, rebound and turned into text. The table is indexed by the action's enum value,
 * so its order is an invariant that the defaults and SetActionBindings both keep. Rebinding goes
 * through a bindable control, which names one direction of one action; the first entry of that
 * direction's list is the one players change and see in hints.
 */
#include "platform/input/InputAction.h"

#include <algorithm>
#include <array>

namespace {
using K = KeyCode;
using B = GamepadButton;

// Rows must stand in the order of the InputAction enum, because lookups index by its value and
// ignore the action field. A key may serve several actions: Escape is in both Back and Pause.
std::vector<ActionBinding> Defaults() {
  return {
      {InputAction::Steer, {K::D, K::RightArrow}, {K::A, K::LeftArrow}, {B::DPadRight}, {B::DPadLeft},
       GamepadAxis::LeftX},
      {InputAction::Throttle, {K::W, K::UpArrow}, {}, {}, {}, GamepadAxis::RightTrigger},
      {InputAction::Brake, {K::S, K::DownArrow}, {}, {}, {}, GamepadAxis::LeftTrigger},
      {InputAction::Handbrake, {K::E}, {}, {B::LeftShoulder}, {}, GamepadAxis::None},
      {InputAction::Jump, {K::Space}, {}, {B::A}, {}, GamepadAxis::None},
      {InputAction::Fire, {K::F, K::LeftControl}, {}, {B::X}, {}, GamepadAxis::None},
      {InputAction::Nitro, {K::LeftShift}, {}, {B::RightShoulder}, {}, GamepadAxis::None},
      {InputAction::Back, {K::Escape}, {}, {B::Back, B::B}, {}, GamepadAxis::None},
      {InputAction::Submit, {K::Return}, {}, {B::A}, {}, GamepadAxis::None},
      {InputAction::Tilt, {K::C}, {K::Z}, {}, {}, GamepadAxis::RightX},
      {InputAction::Kick, {K::Q}, {}, {B::Y}, {}, GamepadAxis::None},
      {InputAction::Pause, {K::Escape}, {}, {B::Start, B::Back, B::B}, {}, GamepadAxis::None},
  };
}

// Built on first use, so callers that run during static initialisation still find the defaults in
// place.
std::vector<ActionBinding>& Table() {
  static std::vector<ActionBinding> table = Defaults();
  return table;
}

// The last field picks the negative lists, so the two steer rows edit opposite sides of the same
// Steer action. Keep the array size equal to the number of rows: a larger size would leave blank
// controls at the end.
constexpr std::array<BindableControl, 9> kBindable{{
    {"SteerLeft", "STEER LEFT", InputAction::Steer, true},
    {"SteerRight", "STEER RIGHT", InputAction::Steer, false},
    {"Throttle", "GAS", InputAction::Throttle},
    {"Brake", "BRAKE / REVERSE", InputAction::Brake},
    {"Handbrake", "HANDBRAKE", InputAction::Handbrake},
    {"Nitro", "NITROUS", InputAction::Nitro},
    {"Jump", "JUMP", InputAction::Jump},
    {"Fire", "FIRE", InputAction::Fire},
    {"Kick", "KICK", InputAction::Kick},
}};

// The other match actions a key can clash with. The menu's back and confirm
// keys are left out: menus read them, not the car (A confirms and jumps).
std::string_view ActionLabel(InputAction action) {
  switch (action) {
    case InputAction::Pause: return "PAUSE";
    case InputAction::Tilt: return "TILT";
    default: return "";
  }
}

ActionBinding& Mutable(InputAction action) { return Table()[static_cast<size_t>(action)]; }

std::vector<KeyCode>& KeysOf(const BindableControl& c) {
  ActionBinding& b = Mutable(c.action);
  return c.negative ? b.negativeKeys : b.keys;
}
std::vector<GamepadButton>& ButtonsOf(const BindableControl& c) {
  ActionBinding& b = Mutable(c.action);
  return c.negative ? b.negativeButtons : b.buttons;
}

// Replaces the first entry and keeps the alternatives, without listing a value twice. From {D,
// RightArrow}, binding K gives {K, RightArrow}, while binding RightArrow gives just {RightArrow}.
// None changes nothing, so it cannot be used to unbind.
template <typename T>
void PutFirst(std::vector<T>& list, T value) {
  if (value == T::None) return;
  if (!list.empty()) list.erase(list.begin());
  std::erase(list, value);
  list.insert(list.begin(), value);
}

// The label of the bindable control that a direction of an action belongs to, else the action's own.
std::string LabelOf(InputAction action, bool negative) {
  for (const BindableControl& c : kBindable)
    if (c.action == action && c.negative == negative) return std::string(c.label);
  return std::string(ActionLabel(action));
}

template <typename T, typename Lists>
std::vector<std::string> Conflicts(const BindableControl& control, T value, Lists lists) {
  std::vector<std::string> found;
  if (value == T::None) return found;
  for (const ActionBinding& b : Table())
    for (bool negative : {false, true}) {
      // Skips only the control's own direction. The opposite one still counts: D chosen for
      // SteerLeft reports "STEER RIGHT".
      if (b.action == control.action && negative == control.negative) continue;
      const auto& list = lists(b, negative);
      if (std::find(list.begin(), list.end(), value) == list.end()) continue;
      std::string label = LabelOf(b.action, negative);
      // An empty label marks an action whose clashes are not reported. With the defaults, Escape
      // chosen for Jump is found in both Back and Pause, but only "PAUSE" is returned.
      if (label.empty()) continue;
      if (std::find(found.begin(), found.end(), label) == found.end()) found.push_back(label);
    }
  return found;
}
}  // namespace

// A view of the live table, not a copy. ResetBindings swaps in new storage, so do not keep this
// span, or a reference from BindingOf, across that call.
std::span<const ActionBinding> ActionBindings() { return Table(); }

void SetActionBindings(std::span<const ActionBinding> bindings) {
  if (bindings.size() != Table().size()) return;
  // Every row must sit at its action's index, or later lookups would return another action's
  // bindings. All rows are checked before any is copied, so a refused set leaves the table as it
  // was.
  for (size_t i = 0; i < bindings.size(); ++i)
    if (bindings[i].action != static_cast<InputAction>(i)) return;
  Table().assign(bindings.begin(), bindings.end());
}

const ActionBinding& BindingOf(InputAction action) { return Table()[static_cast<size_t>(action)]; }

std::string BindingText(InputAction action) {
  const ActionBinding& b = BindingOf(action);
  // One-way actions list their sources: "W / Up / RT". Two-way axes list
  // pairs, negative first: "A / D, Left / Right, D-Pad Left / D-Pad Right, Left Stick".
  const bool twoWay = !b.negativeKeys.empty() || !b.negativeButtons.empty();
  std::vector<std::string> parts;
  auto pairs = [&](auto& negative, auto& positive, auto name) {
    // Pairs by position, so the order of both lists matters: the second key on one side is shown
    // with the second on the other. A positive entry without a partner stands alone.
    for (size_t i = 0; i < positive.size(); ++i) {
      std::string part(name(positive[i]));
      if (i < negative.size()) part = std::string(name(negative[i])) + " / " + part;
      parts.push_back(part);
    }
  };
  pairs(b.negativeKeys, b.keys, KeyName);
  pairs(b.negativeButtons, b.buttons, GamepadButtonName);
  if (b.axis != GamepadAxis::None) parts.emplace_back(GamepadAxisName(b.axis));
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : (twoWay ? ", " : " / ")) + part;
  return text;
}

std::span<const BindableControl> BindableControls() { return kBindable; }

const BindableControl* FindBindableControl(std::string_view id) {
  for (const BindableControl& c : kBindable)
    if (c.id == id) return &c;
  return nullptr;
}

KeyCode BoundKey(const BindableControl& control) {
  const auto& keys = KeysOf(control);
  return keys.empty() ? KeyCode::None : keys.front();
}

GamepadButton BoundButton(const BindableControl& control) {
  const auto& buttons = ButtonsOf(control);
  return buttons.empty() ? GamepadButton::None : buttons.front();
}

void BindKey(const BindableControl& control, KeyCode key) { PutFirst(KeysOf(control), key); }

void BindButton(const BindableControl& control, GamepadButton button) { PutFirst(ButtonsOf(control), button); }

void ResetBindings() { Table() = Defaults(); }

std::vector<std::string> KeyConflicts(const BindableControl& control, KeyCode key) {
  // The return type is spelled out because a deduced one would drop the reference and copy the
  // list for every row searched.
  return Conflicts(control, key, [](const ActionBinding& b, bool negative) -> const std::vector<KeyCode>& {
    return negative ? b.negativeKeys : b.keys;
  });
}

std::vector<std::string> ButtonConflicts(const BindableControl& control, GamepadButton button) {
  return Conflicts(control, button, [](const ActionBinding& b, bool negative) -> const std::vector<GamepadButton>& {
    return negative ? b.negativeButtons : b.buttons;
  });
}

// Names only the first key and first button, the ones BindKey and BindButton set, so a hint
// follows a rebind. The axis is left out: Throttle, with no buttons by default, shows just the cap
// for W. With neither key nor button the hint is empty.
std::string KeyHint(InputAction action, bool negative) {
  const ActionBinding& b = BindingOf(action);
  const auto& keys = negative ? b.negativeKeys : b.keys;
  const auto& buttons = negative ? b.negativeButtons : b.buttons;
  std::string hint = keys.empty() ? "" : std::string(KeyCapName(keys.front()));
  if (!buttons.empty()) hint += (hint.empty() ? "" : " / ") + std::string(GamepadButtonName(buttons.front()));
  return hint;
}
