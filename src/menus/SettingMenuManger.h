// The settings popup. Its first page: the steering method (on-screen buttons,
// tilt, steering wheel) and sound on or off, kept in the profile and saved at
// once; the music and effects volumes, pad rumble and the interface size,
// kept in the settings file and saved when the popup closes. CONTROLS turns
// to the second page, the key and pad bindings (KeyBindingMenu).
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

class SettingMenuManger final : public Component {
 public:
  static constexpr float kInterfaceScaleStep = 0.05f;

  /// Pictures of the three steering choices.
  Handle<Image> Tilt, Steering, buttons;
  /// [0] not chosen, [1] chosen.
  std::array<const Sprite*, 2> TiltSprite{}, SteeringSprite{}, buttonsSprite{};
  Handle<Toggle> toggleSound;
  Handle<Toggle> toggleRumble;
  Handle<Slider> musicSlider, effectsSlider;
  Handle<Text> interfaceScaleText;
  Handle<GameObject> generalPage, controlsPage;

  void OnEnable() override;
  void OnDisable() override;
  /// Volume and isSoundOn follow the toggle.
  void ToggleSound();
  void ChangeController(int index);
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  void ToggleRumble();
  /// One step bigger (+1) or smaller (-1).
  void ChangeInterfaceScale(int steps);
  void ShowControls();
  void ShowGeneral();

  const OperationTable& operations() const override;

 private:
  /// Puts a change into effect, to be saved when the popup closes.
  void Changed();
  void ShowPage(bool controls);
  void RefreshScaleText();

  bool changed_ = false;
};
