#include "platform/input/InputAction.h"

namespace {
using K = KeyCode;
using B = GamepadButton;

std::vector<ActionBinding>& Table() {
  static std::vector<ActionBinding> table = {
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
  };
  return table;
}
}  // namespace

std::span<const ActionBinding> ActionBindings() { return Table(); }

void SetActionBindings(std::span<const ActionBinding> bindings) {
  if (bindings.size() != Table().size()) return;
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
