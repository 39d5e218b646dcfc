/*
 * Shows one display car at a time and keeps it matched to the profile's selected car. Next and
 * previous go through Switch, which changes the selection at once and sets `move`; Update then
 * drives the outgoing car towards `target` and shows the new one on arrival. Purchases and
 * upgrades change the profile's car directly, save, close the popup and refresh the panel. Awake
 * has to record the stands before any car moves, because ShowDisplayCar puts cars back there.
 */
#include "menus/VehicleMenuManager.h"

#include <algorithm>
#include <string>

#include "menus/MainMenuManager.h"
#include "menus/QuarnAnalyticsScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "state/PlayerDataController.h"

namespace {
// Adds 10 % of the present value, so steps compound: 100 becomes 110, then 121. Both upgrade() and
// the stat bars use it, so the preview agrees with what an upgrade gives.
float Upgraded(float value) { return value + value * 10 / 100; }

PlayerDataController* Controller() { return PlayerDataController::Instance.get(); }

void SendCarEvent(const char* name, const PlayerCar& car) {
  if (QuarnAnalyticsScript::instance)
    QuarnAnalyticsScript::instance->AddQuarnEvent(name, {{"CarId", std::to_string(car.ID)}});
}
}  // namespace

void CloseCarPopupOf(MainMenuManager* menu) {
  if (!menu) return;
  menu->CloseSubMenu(SubMenuNames::CAR_UNLOCK_POPUP);
  menu->CloseSubMenu(SubMenuNames::CAR_UPGRADE_POPUP);
  menu->RefreshData();
}

// The popup closes whether or not the car was bought, but is left alone when the profile or the
// car is missing. The price may use up all the gold: 500 gold buys a car at 500 and leaves 0.
bool BuySelectedCar(MainMenuManager* menu) {
  PlayerDataController* controller = Controller();
  PlayerCar* car = MainMenuManager::SelectedCar();
  if (!controller || !car) return false;
  PlayerDataSerializeable& profile = controller->playerData;
  // A second confirm, or a car bought meanwhile, spends nothing.
  const bool bought = car->isLocked && profile.PlayerGold >= car->UnlockPrice;
  if (bought) {
    profile.PlayerGold = Mathf::SubtractSaturated(profile.PlayerGold, car->UnlockPrice);
    car->isLocked = false;
    controller->Save();
  }
  // Comes after the payment, so that the menu's refresh finds the reduced gold.
  CloseCarPopupOf(menu);
  if (bought) SendCarEvent("Unlock", *car);
  return bought;
}

void FillStatBars(const std::vector<Handle<Image>>& bars, float value, float fullScale) {
  for (size_t i = 0; i < bars.size(); ++i) {
    Image* bar = bars[i].get();
    if (!bar) continue;
    const float shown = i == 1 ? value : Upgraded(value);
    // The preview can exceed the scale: a speed of 210 upgrades to 231, and 231 / 220 = 1.05 is
    // cut to a full bar.
    bar->fillAmount = std::clamp(shown / fullScale, 0.0f, 1.0f);
  }
}

const OperationTable& VehicleMenuManager::operations() const {
  // Switch hands "makeMoveAble" to Invoke as text, so that entry must keep its name or the switch
  // lock would not be released.
  static const OperationTable table = OperationTable::Of<VehicleMenuManager>({
      {"refreshContent", &VehicleMenuManager::refreshContent},
      {"loadPreviousCar", &VehicleMenuManager::loadPreviousCar},
      {"loadNextCar", &VehicleMenuManager::loadNextCar},
      {"makeMoveAble", &VehicleMenuManager::makeMoveAble},
      {"upgrade", &VehicleMenuManager::upgrade},
      {"Unlock", &VehicleMenuManager::Unlock},
      {"ShowRewardedAdd", &VehicleMenuManager::ShowRewardedAdd},
  });
  return table;
}

// Car numbers start at 1, array entries at 0. An out-of-range number or an empty handle gives
// null, which callers must check.
GameObject* VehicleMenuManager::DisplayCar(int number) const {
  if (number < minCars || number > maxCars) return nullptr;
  return GarageCars[number - 1].get();
}

void VehicleMenuManager::Awake() {
  for (int k = 0; k < maxCars; ++k)
    if (GameObject* car = GarageCars[k].get()) homes_[k] = car->transform().position();
}

void VehicleMenuManager::ShowDisplayCar(int number) {
  GameObject* car = DisplayCar(number);
  if (!car) return;
  car->transform().SetPosition(homes_[number - 1]);
  car->SetActive(true);
  if (Animator* spin = car->GetComponent<Animator>()) spin->SetEnabled(true);
}

void VehicleMenuManager::OnEnable() {
  isMoveAble = true;
  move = false;
  PlayerDataController* controller = Controller();
  // Points into the controller's profile rather than at a copy, so a selection set through it
  // changes the profile itself.
  playerData = controller ? &controller->playerData : nullptr;
  if (!playerData) return;
  MainMenuManager::SelectedCar();  // repairs a selection that names no car
  // The garage shows five cars; a profile with fewer selects among those it has.
  const int cars = std::min<int>(maxCars, static_cast<int>(playerData->CarsList.size()));
  if (playerData->CurrentSelectedVehicle > cars) playerData->CurrentSelectedVehicle = 1;
  currentCar = previousCar = playerData->CurrentSelectedVehicle;
  // Hides every car, not just the last one shown: closing the garage during a drive-off leaves the
  // outgoing car active, as OnDisable hides only the current one.
  for (int n = minCars; n <= maxCars; ++n)
    if (GameObject* car = DisplayCar(n)) car->SetActive(false);
  ShowDisplayCar(currentCar);
  refreshContent();
}

void VehicleMenuManager::OnDisable() {
  // A locked car stays in the garage: the menus show the car the player drives.
  if (PlayerDataController* controller = Controller(); controller && playerData)
    playerData->CurrentSelectedVehicle = controller->DrivenVehicle();
  GameObject* car = DisplayCar(currentCar);
  if (!car) return;
  if (target) car->transform().SetPosition(target->transform().position());
  car->SetActive(false);
}

void VehicleMenuManager::refreshContent() {
  PlayerCar* car = MainMenuManager::SelectedCar();
  if (!car) return;
  const bool locked = car->isLocked;
  // The buttons follow three exclusive states: locked shows Buy and the lock, owned shows Upgrade,
  // owned and full shows the fully upgraded button.
  const bool full = !locked && car->isFullyUpgraded;
  if (BuyButton) BuyButton->SetActive(locked);
  if (carLock) carLock->SetActive(locked);
  if (UpgradeButton) UpgradeButton->SetActive(!locked && !full);
  if (FullyUpgradedButton) FullyUpgradedButton->SetActive(full);
  if (BuyPrice) BuyPrice->text = std::to_string(car->UnlockPrice);
  if (UpgradePrice) UpgradePrice->text = std::to_string(car->UpgradePrice);
  if (Text* name = carName.get()) {
    const int number = playerData ? playerData->CurrentSelectedVehicle : currentCar;
    name->text = std::to_string(number) + "/" + std::to_string(maxCars);
    // Car 2 shows "2/5" followed by carNames[1]; a car without a name entry shows the number
    // alone.
    if (number >= 1 && number <= static_cast<int>(carNames.size())) name->text += "  " + carNames[number - 1];
  }
  FillStatBars(SpeedBars, car->Speed, MAX_SPEED);
  FillStatBars(AccBars, car->Acceleration, MAX_ACC);
  FillStatBars(CtrlBars, car->Control, MAX_CTRL);
  FillStatBars(N2oBars, car->N2O, MAX_N2O);
}

void VehicleMenuManager::Switch(int newCar) {
  // Presses during the lock are dropped, not queued. The lock runs on its own timer, so it can end
  // while the outgoing car is still driving.
  if (!isMoveAble || !playerData) return;
  isMoveAble = false;
  Invoke("makeMoveAble", kSwitchLockSeconds);
  // A drive-off still under way ends now: its car is parked and the next shown.
  if (move) {
    if (GameObject* old = DisplayCar(previousCar)) {
      old->transform().SetPosition(kParking);
      old->SetActive(false);
    }
    // The current car is about to become the outgoing one, so it must be on its stand and active
    // before it can drive off.
    ShowDisplayCar(currentCar);
  }
  previousCar = currentCar;
  currentCar = newCar;
  if (PlayerDataController* controller = Controller()) controller->SelectVehicle(newCar);
  // The outgoing car stops turning and heads for the exit.
  if (GameObject* old = DisplayCar(previousCar)) {
    if (Animator* spin = old->GetComponent<Animator>()) spin->SetEnabled(false);
    if (target) old->transform().LookAt(target->transform().position());
  }
  isReset = false;
  move = true;
  // Must follow SelectVehicle, as the panel is filled from the profile's selection, not from
  // `currentCar`.
  refreshContent();
}

// Wraps around in both directions: after car 5 comes car 1, and before car 1 comes car 5.
void VehicleMenuManager::loadNextCar() { Switch(currentCar >= maxCars ? minCars : currentCar + 1); }

void VehicleMenuManager::loadPreviousCar() { Switch(currentCar <= minCars ? maxCars : currentCar - 1); }

void VehicleMenuManager::makeMoveAble() { isMoveAble = true; }

void VehicleMenuManager::Update() {
  if (!move) return;
  GameObject* old = DisplayCar(previousCar);
  // With nothing to drive off, or nowhere to go, the new car appears at once; otherwise the stand
  // would stay empty.
  if (!old || !target) {
    move = false;
    ShowDisplayCar(currentCar);
    return;
  }
  const float d = Vector3::Distance(old->transform().position(), target->transform().position());
  // Arrival is a radius of 2 units, not an exact hit. The new car is shown only here, so the two
  // never share the stand.
  if (d < kArrivalDistance && !isReset) {
    move = false;
    isReset = true;
    old->transform().SetPosition(kParking);
    old->SetActive(false);
    ShowDisplayCar(currentCar);
  } else {
    // Scaled by frame time to keep the speed independent of the frame rate: at 12 units per
    // second, a 0.02 s frame moves the car 0.24 units.
    old->transform().SetPosition(
        Vector3::MoveTowards(old->transform().position(), target->transform().position(), speed * Time::deltaTime()));
  }
}

void VehicleMenuManager::CloseCarPopup() { CloseCarPopupOf(menuManger.get()); }

void VehicleMenuManager::upgrade() {
  PlayerDataController* controller = Controller();
  PlayerCar* car = MainMenuManager::SelectedCar();
  if (!controller || !car) return;
  PlayerDataSerializeable& profile = controller->playerData;
  // A refused upgrade costs nothing and still closes the popup. The level is tested besides the
  // flag, so a car at level 5 is refused even if its flag is not set.
  if (car->isLocked || car->isFullyUpgraded || car->UpgradeLevel >= kMaxUpgradeLevel ||
      profile.PlayerCash < car->UpgradePrice) {
    CloseCarPopup();
    return;
  }
  profile.PlayerCash = Mathf::SubtractSaturated(profile.PlayerCash, car->UpgradePrice);
  car->UpgradeLevel = Mathf::AddSaturated(car->UpgradeLevel, 1);
  car->Speed = Upgraded(car->Speed);
  car->Acceleration = Upgraded(car->Acceleration);
  car->Control = Upgraded(car->Control);
  car->N2O = Upgraded(car->N2O);
  // The step from level 4 to 5 sets the flag that makes refreshContent replace the upgrade button.
  if (car->UpgradeLevel >= kMaxUpgradeLevel) car->isFullyUpgraded = true;
  controller->Save();
  CloseCarPopup();
  refreshContent();
  SendCarEvent("Upgrade", *car);
}

void VehicleMenuManager::Unlock() {
  // A purchase turns the Buy button into Upgrade, so the panel is refilled; after a refusal it is
  // still correct.
  if (BuySelectedCar(menuManger.get())) refreshContent();
}

void VehicleMenuManager::ShowRewardedAdd() { SendGarageAdvertEvent(); }

void SendGarageAdvertEvent() {
  if (QuarnAnalyticsScript::instance)
    QuarnAnalyticsScript::instance->AddQuarnEvent("ShowRewardedAdd", {{"Positon", "Garage"}});
}
