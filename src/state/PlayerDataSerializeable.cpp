/*
 * Maps the profile to its saved record and decides which arena a match may use. Layout ties each
 * saved name to a member and its stored kind, nesting the layouts of PlayerCar and
 * PlayerEnvironment for the two object lists. PlayerDataController uses this one map both to read
 * and to write, so a change here affects both directions.
 */
#include "state/PlayerDataSerializeable.h"

#include "state/SaveLibrary.h"

const nrbf::ClassMap<PlayerDataSerializeable>& PlayerDataSerializeable::Layout() {
  using P = PlayerDataSerializeable;
  // Built on the first call and shared afterwards. The strings, odd spellings included, are the
  // names used in the save file: a C++ member can be renamed freely as long as its string stays
  // the same.
  static const nrbf::ClassMap<P> layout = nrbf::ClassMap<P>("PlayerDataSerializeable", kSaveLibrary)
                                              .Int32("PlayerGold", &P::PlayerGold)
                                              .Int32("PlayerCash", &P::PlayerCash)
                                              .Int32("Rank", &P::Rank)
                                              .Int32("xpoints", &P::xpoints)
                                              .List("CarsList", &P::CarsList, PlayerCar::Layout())
                                              .Int32List("StarsList", &P::StarsList)
                                              .List("envioronmentList", &P::envioronmentList, PlayerEnvironment::Layout())
                                              .Int32("CurrentSelectedVehicle", &P::CurrentSelectedVehicle)
                                              .Int32("CurrentMode", &P::CurrentMode)
                                              .Int32("CurrentEnvironment", &P::CurrentEnvironment)
                                              .Int32("SelectedControl", &P::SelectedControl)
                                              .Boolean("isSoundOn", &P::isSoundOn)
                                              .Boolean("isPromoClicked", &P::isPromoClicked)
                                              .Int32("currentSelectLevel", &P::currentSelectLevel)
                                              .Boolean("isRateUSDone", &P::isRateUSDone)
                                              .Int32("LastUnlockedLevel", &P::LastUnlockedLevel)
                                              .Int32("LastUnlockedRaceModeLevel", &P::LastUnlockedRaceModeLevel)
                                              .Int32("currentSelectRaceModeLevel", &P::currentSelectRaceModeLevel)
                                              .Single("BestTime", &P::BestTime)
                                              .Boolean("isMissileTutorialDone", &P::isMissileTutorialDone)
                                              .Boolean("isNotFirstTime", &P::isNotFirstTime);
  return layout;
}

int PlayerDataSerializeable::ArenaPlayedIn() const {
  const int id = CurrentEnvironment;
  // The range test must come first, since it guards the indexing. The entry must also carry its
  // own number: id 2 is accepted only if entry 1 has ID 2 and is unlocked. With three entries, 0
  // and 4 both fall back to 1.
  const bool owned = id >= 1 && id <= static_cast<int>(envioronmentList.size()) &&
                     envioronmentList[static_cast<size_t>(id - 1)].ID == id &&
                     !envioronmentList[static_cast<size_t>(id - 1)].isLocked;
  return owned ? id : 1;
}
