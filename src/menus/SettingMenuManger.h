// The settings popup: the steering method (on-screen buttons, tilt, steering
// wheel) and sound on or off. Every change is applied and saved at once.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

class SettingMenuManger final : public Component {
 public:
  /// Pictures of the three steering choices.
  Handle<Image> Tilt, Steering, buttons;
  /// [0] not chosen, [1] chosen.
  std::array<const Sprite*, 2> TiltSprite{}, SteeringSprite{}, buttonsSprite{};
  Handle<Toggle> toggleSound;

  void OnEnable() override;
  /// Volume and isSoundOn follow the toggle.
  void ToggleSound();
  void ChangeController(int index);

  const OperationTable& operations() const override;
};
