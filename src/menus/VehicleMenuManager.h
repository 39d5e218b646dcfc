// The garage: the profile's cars one at a time on a turntable. Switching
// drives the shown car off towards `target` before the next one appears; the
// selected car's four stats show as bars (now, and after one more upgrade);
// a locked car is bought with gold, an owned one upgraded with cash, five
// steps at 10 % each. The car left selected is the one the match spawns.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class MainMenuManager;
struct PlayerCar;
struct PlayerDataSerializeable;

class VehicleMenuManager final : public Component {
 public:
  static constexpr float MAX_SPEED = 220, MAX_ACC = 50, MAX_CTRL = 100, MAX_N2O = 100;
  static constexpr int maxCars = 5;
  static constexpr int minCars = 1;
  static constexpr int kMaxUpgradeLevel = 5;
  static constexpr float kSwitchLockSeconds = 1.5f;
  static constexpr float kArrivalDistance = 2.0f;
  /// Where an outgoing car is parked, out of sight.
  static constexpr Vector3 kParking{-24.36f, 1.51f, 13.45f};

  /// Display cars: entry k shows car k + 1.
  std::array<Handle<GameObject>, maxCars> GarageCars;
  Handle<MainMenuManager> menuManger;
  Handle<GameObject> carLock;
  /// Where the outgoing car drives to.
  Handle<GameObject> target;
  /// Drive-off speed, units per second.
  float speed = 12;
  Handle<GameObject> BuyButton, UpgradeButton, FullyUpgradedButton;
  Handle<Text> BuyPrice, UpgradePrice;
  std::vector<Handle<Image>> SpeedBars, AccBars, CtrlBars, N2oBars;
  /// Shows the selected car's name ("2/5  STRIKER") from `carNames`, by car number - 1.
  Handle<Text> carName;
  std::vector<std::string> carNames;

  /// Remembers where each display car stands on the turntable.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void refreshContent();
  void loadPreviousCar();
  void loadNextCar();
  void makeMoveAble();
  /// Buys one upgrade step of the selected car with cash, if it is owned, not
  /// fully upgraded and affordable; closes the upgrade popup.
  void upgrade();
  /// Buys the selected car with gold, if it is locked and affordable; closes
  /// the purchase popup.
  void Unlock();
  void ShowRewardedAdd();

  int selectedCar() const { return currentCar; }
  /// Where display car `number` stands on the turntable.
  Vector3 homeOf(int number) const { return homes_[std::clamp(number, minCars, maxCars) - 1]; }
  bool isSwitching() const { return move; }

  const OperationTable& operations() const override;

 private:
  void Switch(int newCar);
  GameObject* DisplayCar(int number) const;
  /// Back on its stand, active and turning.
  void ShowDisplayCar(int number);
  void CloseCarPopup();

  bool move = false;
  int currentCar = 1;
  int previousCar = 1;
  PlayerDataSerializeable* playerData = nullptr;
  bool isMoveAble = true;
  bool isReset = false;
  std::array<Vector3, maxCars> homes_{};
};

/// Fills stat bars: the first shows `value`, the others the value after one
/// more upgrade, each against `fullScale` (a full bar above it).
void FillStatBars(const std::vector<Handle<Image>>& bars, float value, float fullScale);

/// Closes the car purchase or upgrade popup and refreshes the coin displays.
void CloseCarPopupOf(MainMenuManager* menu);
/// Buys the selected car with gold when it is locked and the gold suffices:
/// saves, sends "Unlock", closes the popup. False when nothing was bought.
bool BuySelectedCar(MainMenuManager* menu);
/// "ShowRewardedAdd" from the garage's advert button; it grants nothing.
void SendGarageAdvertEvent();
