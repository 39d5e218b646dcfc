/*
 * Describes the three fields of an environment record to the save format by name and type; the
 * table is built once, on first use.
 */
#include "state/PlayerEnvironment.h"

#include "state/SaveLibrary.h"

const nrbf::ClassMap<PlayerEnvironment>& PlayerEnvironment::Layout() {
  static const nrbf::ClassMap<PlayerEnvironment> layout =
      nrbf::ClassMap<PlayerEnvironment>("PlayerEnvironment", kSaveLibrary)
          .Int32("ID", &PlayerEnvironment::ID)
          .Int32("UnlockPrice", &PlayerEnvironment::UnlockPrice)
          .Boolean("isLocked", &PlayerEnvironment::isLocked);
  return layout;
}
