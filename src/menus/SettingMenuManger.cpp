/*
 * Keeps the popup's widgets in step with two stores. Steering and sound go to the player profile,
 * which is saved on each change; volumes, rumble and interface scale go to GameSettings::current,
 * take effect through Changed() and are written once in OnDisable. OnEnable fills the widgets from
 * both stores. A missing widget or profile controller is passed over, so the popup also works
 * without them.
 */
#include "menus/SettingMenuManger.h"

#include <cmath>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/Mathf.h"
#include "platform/vehicle/CarSettings.h"
#include "state/GameSettings.h"
#include "state/PlayerDataController.h"

const OperationTable& SettingMenuManger::operations() const {
  static const OperationTable table = OperationTable::Of<SettingMenuManger>({
      {"ToggleSound", &SettingMenuManger::ToggleSound},
      {"ChangeController", &SettingMenuManger::ChangeController},
      {"SetMusicVolume", &SettingMenuManger::SetMusicVolume},
      {"SetEffectsVolume", &SettingMenuManger::SetEffectsVolume},
      {"ToggleRumble", &SettingMenuManger::ToggleRumble},
      {"ChangeInterfaceScale", &SettingMenuManger::ChangeInterfaceScale},
      {"ShowControls", &SettingMenuManger::ShowControls},
      {"ShowGeneral", &SettingMenuManger::ShowGeneral},
  });
  return table;
}

void SettingMenuManger::OnEnable() {
  ShowPage(false);
  const GameSettings& s = GameSettings::current;
  // The WithoutNotify setters leave the change handlers uncalled; otherwise merely opening the
  // popup would run Changed() and mark the settings for saving.
  if (Slider* m = musicSlider.get()) m->SetValueWithoutNotify(s.musicVolume);
  if (Slider* e = effectsSlider.get()) e->SetValueWithoutNotify(s.effectsVolume);
  if (Toggle* r = toggleRumble.get()) r->SetIsOnWithoutNotify(s.rumble);
  RefreshScaleText();
  PlayerDataController* controller = PlayerDataController::Instance.get();
  if (!controller) return;
  // Goes through the normal handler so that the CarSettings flags and the three pictures match the
  // stored choice; this also saves the profile.
  ChangeController(controller->playerData.SelectedControl);
  if (Toggle* t = toggleSound.get()) t->SetIsOnWithoutNotify(controller->playerData.isSoundOn);
}

// The settings file is written once, when the popup closes, not at every
// step of a slider; a popup only looked at writes nothing.
void SettingMenuManger::OnDisable() {
  if (changed_) GameSettings::current.Save();
  changed_ = false;
}

void SettingMenuManger::Changed() {
  changed_ = true;
  GameSettings::current.Apply();
}

// Index 0 is buttons, 1 tilt, 2 steering wheel. With 1, the accelerometer flag is on, the wheel
// flag off, Tilt gets sprite [1] and the other two get [0]. An index outside 0 to 2 changes
// nothing, yet the profile is still saved.
void SettingMenuManger::ChangeController(int index) {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  if (!controller) return;
  if (index >= 0 && index <= 2) {
    CarSettings::useAccelerometerForSteering = index == 1;
    CarSettings::useSteeringWheelForSteering = index == 2;
    controller->playerData.SelectedControl = index;
    if (Image* i = buttons.get()) i->sprite = buttonsSprite[index == 0 ? 1 : 0];
    if (Image* i = Tilt.get()) i->sprite = TiltSprite[index == 1 ? 1 : 0];
    if (Image* i = Steering.get()) i->sprite = SteeringSprite[index == 2 ? 1 : 0];
  }
  controller->Save();
}

void SettingMenuManger::ToggleSound() {
  // Without a toggle, sound counts as on. The listener volume is set even when there is no profile
  // to remember it in.
  const bool on = toggleSound ? toggleSound->isOn() : true;
  AudioListener::SetVolume(on ? 1.0f : 0.0f);
  if (PlayerDataController* controller = PlayerDataController::Instance.get()) {
    controller->playerData.isSoundOn = on;
    controller->Save();
  }
}

void SettingMenuManger::SetMusicVolume(float volume) {
  GameSettings::current.musicVolume = Mathf::Clamp01(volume);
  Changed();
}

void SettingMenuManger::SetEffectsVolume(float volume) {
  GameSettings::current.effectsVolume = Mathf::Clamp01(volume);
  Changed();
}

void SettingMenuManger::ToggleRumble() {
  GameSettings::current.rumble = toggleRumble ? toggleRumble->isOn() : true;
  Changed();
}

// From 1.0, one step up is 20 + 1 = 21 steps of 0.05, so 1.05. An off-step 1.02 gives 20.4 + 1,
// rounded to 21, and also lands on 1.05. The limits are applied after the rounding.
void SettingMenuManger::ChangeInterfaceScale(int steps) {
  GameSettings& s = GameSettings::current;
  // Whole steps from 100 %, so repeated presses never drift.
  const float scale = std::round(s.interfaceScale / kInterfaceScaleStep + static_cast<float>(steps)) * kInterfaceScaleStep;
  s.interfaceScale = Mathf::Clamp(scale, GameSettings::kMinInterfaceScale, GameSettings::kMaxInterfaceScale);
  Changed();
  RefreshScaleText();
}

void SettingMenuManger::RefreshScaleText() {
  // Rounded, not truncated: a float product just below a whole percent would otherwise show one
  // percent too little.
  if (Text* t = interfaceScaleText.get())
    t->text = std::to_string(static_cast<int>(std::lround(GameSettings::current.interfaceScale * 100))) + " %";
}

void SettingMenuManger::ShowControls() { ShowPage(true); }
void SettingMenuManger::ShowGeneral() { ShowPage(false); }

void SettingMenuManger::ShowPage(bool controls) {
  if (GameObject* g = generalPage.get()) g->SetActive(!controls);
  if (GameObject* c = controlsPage.get()) c->SetActive(controls);
}
