// Scene data: the template of a new profile (starting currencies, the number
// of levels, the garage's cars and the environments). Never saved.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "state/DataContainerCar.h"
#include "state/PlayerEnvironmentDefaultData.h"

class PlayerData : public Component {
 public:
  int PlayerGold = 100;
  int PlayerCash = 100;
  /// The length of a new profile's star list.
  int TotalLevels = 15;
  std::vector<DataContainerCar> CarsList;
  std::vector<PlayerEnvironmentDefaultData> envioronmentList;
};
