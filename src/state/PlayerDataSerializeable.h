// The player's profile: everything the game remembers between runs. It is
// saved whole as "/GameState.Gd"; the members are written in this order.
// The initial values are those of a new record before the template of the
// menu scene is applied.
#pragma once

#include <vector>

#include "platform/nrbf/ClassMap.h"
#include "state/PlayerCar.h"
#include "state/PlayerEnvironment.h"

struct PlayerDataSerializeable {
  int PlayerGold = 10000;
  int PlayerCash = 100000;
  int Rank = 1;
  int xpoints = 0;
  /// Garage order: car number k is entry k - 1.
  std::vector<PlayerCar> CarsList;
  /// Best stars 0..3 per level-mode level: entry = level number - 1.
  std::vector<int> StarsList = std::vector<int>(15, 0);
  /// Environment number n is entry n - 1.
  std::vector<PlayerEnvironment> envioronmentList;
  /// 1-based car number.
  int CurrentSelectedVehicle = 1;
  int CurrentMode = 1;
  /// 1..3: the environment of the next match.
  int CurrentEnvironment = 1;
  int SelectedControl = 0;
  bool isSoundOn = true;
  bool isPromoClicked = false;
  int currentSelectLevel = 1;
  bool isRateUSDone = false;
  int LastUnlockedLevel = 1;
  int LastUnlockedRaceModeLevel = 1;
  int currentSelectRaceModeLevel = 1;
  /// Largest match time in seconds seen on a results screen.
  float BestTime = 0;
  bool isMissileTutorialDone = false;
  bool isNotFirstTime = false;

  bool operator==(const PlayerDataSerializeable&) const = default;

  /// The arena (environment number) a match is played in: CurrentEnvironment
  /// when the player owns it, else the first, which every profile owns. A
  /// locked arena is never the player's.
  int ArenaPlayedIn() const;

  static const nrbf::ClassMap<PlayerDataSerializeable>& Layout();
};
