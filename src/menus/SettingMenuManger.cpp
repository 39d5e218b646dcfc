/*
 * Applies a choice to the running game, the profile and the save file in one call. Enabling
 * replays the stored steering choice through ChangeController, which also sets the three pictures,
 * and then puts the toggle in the stored sound state.
 */
#include "menus/SettingMenuManger.h"

#include "platform/audio/AudioListener.h"
#include "platform/vehicle/CarSettings.h"
#include "state/PlayerDataController.h"

const OperationTable& SettingMenuManger::operations() const {
  static const OperationTable table = OperationTable::Of<SettingMenuManger>({
      {"ToggleSound", &SettingMenuManger::ToggleSound},
      {"ChangeController", &SettingMenuManger::ChangeController},
  });
  return table;
}

void SettingMenuManger::OnEnable() {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  if (!controller) return;
  // This is the full handler, so opening the popup also saves the profile.
  ChangeController(controller->playerData.SelectedControl);
  // Set without notifying, because showing the stored state is not a change by the player.
  if (Toggle* t = toggleSound.get()) t->SetIsOnWithoutNotify(controller->playerData.isSoundOn);
}

void SettingMenuManger::ChangeController(int index) {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  if (!controller) return;
  if (index >= 0 && index <= 2) {
    // At most one flag is true: 1 means tilt, 2 means the wheel, and 0 clears both, leaving the
    // buttons.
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
  // Without a toggle the sound counts as on.
  const bool on = toggleSound ? toggleSound->isOn() : true;
  AudioListener::SetVolume(on ? 1.0f : 0.0f);
  if (PlayerDataController* controller = PlayerDataController::Instance.get()) {
    controller->playerData.isSoundOn = on;
    controller->Save();
  }
}
