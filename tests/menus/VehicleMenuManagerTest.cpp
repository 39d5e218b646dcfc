// The garage of the real menu scene: switching with its drive-off and lock,
// the stat bars, buying with gold and upgrading with cash, and the variant
// garage's repair of a bad selection.
#include <gtest/gtest.h>

#include <limits>

#include "MenuSceneFixture.h"
#include "menus/CarUnlockPopupMenu.h"
#include "menus/VehicleMenuManager.h"
#include "menus/VehicleMenuManagerOffRoad.h"
#include "platform/core/Runtime.h"

namespace {
using S = SubMenuNames;

class VehicleMenuManagerTest : public MenuSceneFixture {
 protected:
  // Needs a loaded menu, so each test calls LoadMenu or LoadMenuWith first. Profile edits go into
  // LoadMenuWith so that the garage already sees them when it opens.
  VehicleMenuManager& OpenGarage() {
    menu().StartMenuDrive();
    return Find<VehicleMenuManager>();
  }
  // Cars are numbered from 1 as in the profile, while GarageCars counts from 0.
  static bool CarShown(VehicleMenuManager& g, int n) { return g.GarageCars[n - 1]->activeSelf(); }
};

TEST_F(VehicleMenuManagerTest, SwitchingWrapsAroundIsLockedForASecondAndAHalfAndDrivesTheOldCarOff) {
  LoadMenu();
  VehicleMenuManager& garage = OpenGarage();
  EXPECT_TRUE(CarShown(garage, 1));
  garage.loadPreviousCar();
  EXPECT_EQ(profile().CurrentSelectedVehicle, 5) << "previous from car 1 is car 5";
  // No game time has passed since the first press, so this one falls within the lock. Had it
  // counted, the selection would be 4.
  garage.loadPreviousCar();
  EXPECT_EQ(profile().CurrentSelectedVehicle, 5) << "locked for 1.5 s";
  EXPECT_TRUE(CarShown(garage, 1)) << "the old car shows until it has driven off";
  EXPECT_FALSE(CarShown(garage, 5));
  // Just past the 1.5 seconds, so the lock has ended and the cars have changed places.
  RunGameSeconds(1.6);
  EXPECT_FALSE(CarShown(garage, 1));
  EXPECT_TRUE(CarShown(garage, 5));
  EXPECT_FALSE(garage.isSwitching());
  garage.loadNextCar();
  EXPECT_EQ(profile().CurrentSelectedVehicle, 1) << "next from car 5 is car 1";
  RunGameSeconds(1.6);
  EXPECT_TRUE(CarShown(garage, 1));
  // Compared exactly: a car that has driven off must return to its stand itself, or it would drift
  // a little with every switch.
  EXPECT_EQ(garage.GarageCars[0]->transform().position(), garage.homeOf(1)) << "back on its stand";
}

TEST_F(VehicleMenuManagerTest, TheButtonsAndBarsFollowTheSelectedCar) {
  LoadMenuWith([](PlayerDataSerializeable& p) {
    // One step before the last, with a next step that adds a tenth: 200 becomes 220.
    p.CarsList[0].Speed = 200;
    p.CarsList[0].UpgradeLevel = 4;
  });
  VehicleMenuManager& garage = OpenGarage();
  EXPECT_TRUE(garage.UpgradeButton->activeSelf());
  EXPECT_FALSE(garage.BuyButton->activeSelf());
  EXPECT_FALSE(garage.carLock->activeSelf());
  // The second bar shows the current value and the first the value after the next upgrade, both
  // against the same full scale of 220. Here that gives about 0.91 and 1.
  EXPECT_FLOAT_EQ(garage.SpeedBars[1]->fillAmount, 200.0f / 220.0f);
  EXPECT_FLOAT_EQ(garage.SpeedBars[0]->fillAmount, 1.0f) << "the next step, 220, fills the bar";
  EXPECT_EQ(garage.UpgradePrice->text, "300");

  // The buttons and prices change at once with the selection; they don't wait for the old car to
  // drive off.
  garage.loadNextCar();
  EXPECT_TRUE(garage.BuyButton->activeSelf());
  EXPECT_TRUE(garage.carLock->activeSelf());
  EXPECT_FALSE(garage.UpgradeButton->activeSelf());
  EXPECT_EQ(garage.BuyPrice->text, "1500");
}

TEST_F(VehicleMenuManagerTest, BuyingWithExactlyThePriceSpendsItOnceAndClosesThePopup) {
  // Exactly the price, the boundary case: a check for more gold than the price would refuse this
  // purchase.
  LoadMenuWith([](PlayerDataSerializeable& p) { p.PlayerGold = 1500; });
  VehicleMenuManager& garage = OpenGarage();
  garage.loadNextCar();  // the Striker, locked
  menu().openCarUnlockPopup();
  ASSERT_TRUE(PopupShown(S::CAR_UNLOCK_POPUP));
  EXPECT_EQ(Find<CarUnlockPopupMenu>().requiredCoins->text, "1500");
  garage.Unlock();
  garage.Unlock();  // a second confirm buys nothing more
  EXPECT_FALSE(PopupShown(S::CAR_UNLOCK_POPUP));
  // The results are read from the saved profile, so a purchase that changed only the one in memory
  // would fail here.
  const PlayerDataSerializeable saved = Saved();
  EXPECT_EQ(saved.PlayerGold, 0);
  EXPECT_FALSE(saved.CarsList[1].isLocked);
  EXPECT_EQ(menu().PlayerGoldText->text, "0");
  EXPECT_TRUE(garage.UpgradeButton->activeSelf());
}

TEST_F(VehicleMenuManagerTest, ANegativePriceFromAnEditedSaveNeverWrapsTheBalance) {
  constexpr int kMax = std::numeric_limits<int>::max();
  LoadMenuWith([](PlayerDataSerializeable& p) {
    // Paying a price of -100 adds 100, and kMax - 5 + 100 does not fit an int. The balance has to
    // stop at kMax instead of turning negative.
    p.PlayerGold = kMax - 5;
    p.PlayerCash = kMax - 5;
    p.CarsList[1].UnlockPrice = -100;
    p.CarsList[0].UpgradePrice = -100;
  });
  VehicleMenuManager& garage = OpenGarage();
  garage.loadNextCar();  // the Striker, locked
  menu().openCarUnlockPopup();
  garage.Unlock();
  EXPECT_EQ(Saved().PlayerGold, kMax);
  // Set directly, because the lock from loadNextCar still holds and another switch would be
  // ignored.
  profile().CurrentSelectedVehicle = 1;
  garage.upgrade();
  EXPECT_EQ(Saved().PlayerCash, kMax);
  // Leaves open whether such an upgrade counts; it only demands that the saved level and the one
  // in memory agree.
  EXPECT_EQ(Saved().CarsList[0].UpgradeLevel, profile().CarsList[0].UpgradeLevel);
}

TEST_F(VehicleMenuManagerTest, UpgradesStopAtTheFifthStepAndNeverDriveCashNegative) {
  LoadMenuWith([](PlayerDataSerializeable& p) {
    p.PlayerCash = 100000;
    p.CarsList[0].UpgradeLevel = 4;
    p.CarsList[0].Speed = 100;
  });
  VehicleMenuManager& garage = OpenGarage();
  menu().openCarUpGradePopup();
  EXPECT_TRUE(PopupShown(S::CAR_UPGRADE_POPUP));
  garage.upgrade();
  garage.upgrade();  // past the last step: nothing
  const PlayerDataSerializeable saved = Saved();
  EXPECT_EQ(saved.CarsList[0].UpgradeLevel, 5);
  EXPECT_TRUE(saved.CarsList[0].isFullyUpgraded);
  // One step takes 100 to 110. A second one would have given more speed and taken another 300 in
  // cash.
  EXPECT_FLOAT_EQ(saved.CarsList[0].Speed, 110.0f);
  EXPECT_EQ(saved.PlayerCash, 100000 - 300);
  EXPECT_FALSE(PopupShown(S::CAR_UPGRADE_POPUP));
  EXPECT_TRUE(garage.FullyUpgradedButton->activeSelf());
  EXPECT_FALSE(garage.UpgradeButton->activeSelf());

  // A locked car, or one the cash does not cover, is not upgraded either.
  profile().PlayerCash = 10;
  // The level and the flag are put back so that the lack of cash is the only reason left to
  // refuse.
  profile().CarsList[0].UpgradeLevel = 0;
  profile().CarsList[0].isFullyUpgraded = false;
  garage.upgrade();
  EXPECT_EQ(profile().PlayerCash, 10);
  EXPECT_EQ(profile().CarsList[0].UpgradeLevel, 0);
}

TEST_F(VehicleMenuManagerTest, TheOutOfCoinsPopupCountsAnUpgradeInCashAndAPurchaseInGold) {
  LoadMenuWith([](PlayerDataSerializeable& p) {
    p.PlayerCash = 120;  // the first car's step costs 300
    p.PlayerGold = 400;
  });
  OpenGarage();
  // Asking for the upgrade without enough cash opens the other popup instead, which shows the
  // shortfall: 300 - 120 = 180.
  menu().openCarUpGradePopup();
  ASSERT_TRUE(PopupShown(S::OUT_OF_CASH));
  OutOfCashMenu& popup = Find<OutOfCashMenu>();
  EXPECT_EQ(popup.totalCoins->text, "120");
  EXPECT_EQ(popup.requiredCoins->text, "180");

  Find<VehicleMenuManager>().loadNextCar();  // car 2: 1500 gold
  // The same popup object is filled again, now in gold: 1500 - 400 = 1100. Figures left over from
  // the upgrade would show up here.
  menu().openCarUnlockPopup();
  EXPECT_EQ(popup.totalCoins->text, "400");
  EXPECT_EQ(popup.requiredCoins->text, "1100");
  EXPECT_EQ(Saved().PlayerGold, 400) << "nothing was spent";
}

TEST_F(VehicleMenuManagerTest, TheVariantGarageRepairsALockedOrMissingSelectionToCarOne) {
  LoadMenu();
  GameObject& holder = GameObject::Create("OffRoad");
  // Kept inactive while it is put together, so the garage is first enabled when its list of cars
  // is complete.
  holder.SetActive(false);
  VehicleMenuManagerOffRoad& variant = holder.AddComponent<VehicleMenuManagerOffRoad>();
  for (int n = 0; n < 3; ++n) {
    GameObject& car = GameObject::Create("Car" + std::to_string(n));
    car.SetActive(false);
    variant.GarageCars.push_back(car);
  }
  // A locked car, a number below the first and one beyond the last. The repair happens on
  // enabling, so the holder is switched off after each pass to trigger it again.
  for (int selection : {2, 0, 9}) {
    profile().CurrentSelectedVehicle = selection;  // car 2 is locked
    holder.SetActive(true);
    EXPECT_EQ(profile().CurrentSelectedVehicle, 1) << selection;
    EXPECT_TRUE(variant.GarageCars[0]->activeSelf());
    holder.SetActive(false);
  }
  holder.SetActive(true);
  // The selection is 1 after the loop. Wrapping goes by the three display cars here, not by the
  // five of the main garage.
  variant.loadPreviousCar();
  EXPECT_EQ(profile().CurrentSelectedVehicle, 3) << "previous from car 1 is the last display car";
  // The enabling and switching above ran without a buy button, so the variant has to cope with
  // references that are not set.
  EXPECT_TRUE(variant.BuyButton.get() == nullptr);
}
}  // namespace
