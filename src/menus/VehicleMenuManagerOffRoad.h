// The simpler garage of a showroom with an orbiting camera and decorative
// figures: any number of display cars, switched at once (the new one lifted
// a little onto its stand), buying only. It repairs a selection that names
// no car, or a locked one, to car 1 when it opens.
#pragma once

#include <vector>

#include "platform/anim/OrbitCamera.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class MainMenuManager;
struct PlayerDataSerializeable;

class VehicleMenuManagerOffRoad final : public Component {
 public:
  static constexpr int minCars = 1;
  static constexpr float kBackLockSeconds = 0.2f, kNextLockSeconds = 0.25f;
  static constexpr float kLift = 0.2f;

  Handle<MainMenuManager> menuManger;
  Handle<GameObject> carLock;
  Handle<Text> BuyPrice;
  std::vector<Handle<GameObject>> GarageCars;
  Handle<GameObject> BuyButton;
  Handle<OrbitCamera> garageOrbitCamera;
  /// Replaced by the number of display cars when the garage opens.
  int maxCars = 5;
  Handle<GameObject> Zombies;

  void OnEnable() override;
  void OnDisable() override;
  void refreshContent();
  void loadPreviousCar();
  void loadNextCar();
  void makeMoveAble();
  void Unlock();
  void ShowRewardedAdd();

  int selectedCar() const { return currentCar; }

  const OperationTable& operations() const override;

 private:
  /// Brings CurrentSelectedVehicle into the profile's car list.
  void CheckSelection();
  void Switch(int newCar, float lockSeconds);
  GameObject* DisplayCar(int number) const;

  PlayerDataSerializeable* playerData = nullptr;
  bool isMoveAble = true;
  int currentCar = 1;
  int previousCar = 1;
};
