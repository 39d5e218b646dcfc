// One car of the garage as the profile keeps it.
#pragma once

#include "platform/nrbf/ClassMap.h"

struct PlayerCar {
  int ID = 0;
  /// Price in gold.
  int UnlockPrice = 0;
  /// Price of every upgrade step in cash.
  int UpgradePrice = 0;
  /// Upgrade steps bought.
  int UpgradeLevel = 0;
  float Speed = 0;
  float Acceleration = 0;
  float Control = 0;
  float N2O = 0;
  /// Not bought yet.
  bool isLocked = false;
  /// No further upgrade is offered.
  bool isFullyUpgraded = false;

  bool operator==(const PlayerCar&) const = default;

  static const nrbf::ClassMap<PlayerCar>& Layout();
};
