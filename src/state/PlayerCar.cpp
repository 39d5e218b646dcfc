/*
 * Describes the saved form of one garage car by pairing each record member's name and type with
 * the C++ field that holds it.
 */
#include "state/PlayerCar.h"

#include "state/SaveLibrary.h"

// The map is built on the first call and shared by reference afterwards; the profile's own layout
// uses it for the elements of CarsList. The strings belong to the file format, so a C++ field can
// be renamed freely, but its string cannot without changing the format.
const nrbf::ClassMap<PlayerCar>& PlayerCar::Layout() {
  static const nrbf::ClassMap<PlayerCar> layout = nrbf::ClassMap<PlayerCar>("PlayerCar", kSaveLibrary)
                                                      .Int32("ID", &PlayerCar::ID)
                                                      .Int32("UnlockPrice", &PlayerCar::UnlockPrice)
                                                      .Int32("UpgradePrice", &PlayerCar::UpgradePrice)
                                                      .Int32("UpgradeLevel", &PlayerCar::UpgradeLevel)
                                                      .Single("Speed", &PlayerCar::Speed)
                                                      .Single("Acceleration", &PlayerCar::Acceleration)
                                                      .Single("Control", &PlayerCar::Control)
                                                      .Single("N2O", &PlayerCar::N2O)
                                                      .Boolean("isLocked", &PlayerCar::isLocked)
                                                      .Boolean("isFullyUpgraded", &PlayerCar::isFullyUpgraded);
  return layout;
}
