/*
 * Switches display cars by deactivating one and activating the next in the same call, so there is
 * no per-frame work. `currentCar` follows the profile's selection, which OnEnable first brings to
 * an owned car that has a display model. Browsing may then select locked cars, which
 * refreshContent marks with the lock and price. Buying and the advert event are shared with the
 * other garage through its free functions.
 */
#include "menus/VehicleMenuManagerOffRoad.h"

#include <string>

#include "menus/MainMenuManager.h"
#include "menus/VehicleMenuManager.h"
#include "state/PlayerDataController.h"

const OperationTable& VehicleMenuManagerOffRoad::operations() const {
  static const OperationTable table = OperationTable::Of<VehicleMenuManagerOffRoad>({
      {"refreshContent", &VehicleMenuManagerOffRoad::refreshContent},
      {"loadPreviousCar", &VehicleMenuManagerOffRoad::loadPreviousCar},
      {"loadNextCar", &VehicleMenuManagerOffRoad::loadNextCar},
      {"makeMoveAble", &VehicleMenuManagerOffRoad::makeMoveAble},
      {"Unlock", &VehicleMenuManagerOffRoad::Unlock},
      {"ShowRewardedAdd", &VehicleMenuManagerOffRoad::ShowRewardedAdd},
  });
  return table;
}

GameObject* VehicleMenuManagerOffRoad::DisplayCar(int number) const {
  // Checked against the array itself, because `maxCars` holds its default of 5 until OnEnable has
  // run.
  if (number < minCars || number > static_cast<int>(GarageCars.size())) return nullptr;
  return GarageCars[number - 1].get();
}

// Needs a non-null `playerData`. An empty car list also yields 1, so callers must test for an
// empty list before using the selection as an index.
void VehicleMenuManagerOffRoad::CheckSelection() {
  const int cars = static_cast<int>(playerData->CarsList.size());
  if (playerData->CurrentSelectedVehicle <= 0 || playerData->CurrentSelectedVehicle > cars)
    playerData->CurrentSelectedVehicle = 1;
}

void VehicleMenuManagerOffRoad::OnEnable() {
  isMoveAble = true;
  PlayerDataController* controller = PlayerDataController::Instance.get();
  playerData = controller ? &controller->playerData : nullptr;
  if (!playerData) return;
  maxCars = static_cast<int>(GarageCars.size());
  CheckSelection();
  currentCar = playerData->CurrentSelectedVehicle;
  // The order of the tests matters: the empty check keeps the index valid. With four display cars,
  // a selection of 5 falls back to car 1 even if car 5 is owned.
  if (playerData->CarsList.empty() || playerData->CarsList[currentCar - 1].isLocked || currentCar > maxCars)
    currentCar = playerData->CurrentSelectedVehicle = 1;
  if (GameObject* car = DisplayCar(currentCar)) car->SetActive(true);
  refreshContent();
  if (garageOrbitCamera) garageOrbitCamera->SetEnabled(true);
  if (Zombies) Zombies->SetActive(true);
}

void VehicleMenuManagerOffRoad::OnDisable() {
  if (garageOrbitCamera) garageOrbitCamera->SetEnabled(false);
  if (Zombies) Zombies->SetActive(false);
  if (GameObject* car = DisplayCar(currentCar)) car->SetActive(false);
}

void VehicleMenuManagerOffRoad::refreshContent() {
  if (!playerData || playerData->CarsList.empty()) return;
  CheckSelection();
  const PlayerCar& car = playerData->CarsList[playerData->CurrentSelectedVehicle - 1];
  if (BuyButton) BuyButton->SetActive(car.isLocked);
  if (carLock) carLock->SetActive(car.isLocked);
  if (BuyPrice) BuyPrice->text = std::to_string(car.UnlockPrice);
}

void VehicleMenuManagerOffRoad::Switch(int newCar, float lockSeconds) {
  if (!isMoveAble || !playerData) return;
  isMoveAble = false;
  Invoke("makeMoveAble", lockSeconds);
  previousCar = currentCar;
  currentCar = newCar;
  // Hide first, then show: with a single display car both numbers are 1, and the reverse order
  // would leave it hidden.
  if (GameObject* old = DisplayCar(previousCar)) old->SetActive(false);
  if (GameObject* shown = DisplayCar(currentCar)) {
    shown->SetActive(true);
    shown->transform().SetPosition(shown->transform().position() + Vector3{0, kLift, 0});
  }
  if (PlayerDataController* controller = PlayerDataController::Instance.get())
    controller->SelectVehicle(currentCar);
  else
    playerData->CurrentSelectedVehicle = currentCar;
  // Runs after the selection has changed, since the lock and price are read from the profile's
  // selected car.
  refreshContent();
}

void VehicleMenuManagerOffRoad::loadPreviousCar() {
  // From car 1 this wraps to the last display car; loadNextCar wraps the other way.
  Switch(currentCar <= minCars ? maxCars : currentCar - 1, kBackLockSeconds);
}

void VehicleMenuManagerOffRoad::loadNextCar() {
  Switch(currentCar >= maxCars ? minCars : currentCar + 1, kNextLockSeconds);
}

void VehicleMenuManagerOffRoad::makeMoveAble() { isMoveAble = true; }

void VehicleMenuManagerOffRoad::Unlock() {
  // BuySelectedCar saves and closes the popup itself; only the lock, button and price remain to be
  // updated here.
  if (BuySelectedCar(menuManger.get())) refreshContent();
}

void VehicleMenuManagerOffRoad::ShowRewardedAdd() { SendGarageAdvertEvent(); }
