// One environment (arena) as the profile keeps it.
#pragma once

#include "platform/nrbf/ClassMap.h"

struct PlayerEnvironment {
  /// Environment number 1..3.
  int ID = 0;
  /// Price in gold.
  int UnlockPrice = 0;
  bool isLocked = false;

  bool operator==(const PlayerEnvironment&) const = default;

  static const nrbf::ClassMap<PlayerEnvironment>& Layout();
};
