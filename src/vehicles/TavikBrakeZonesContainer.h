// Groups a track's brake zones for the level's authors; nothing reads it
// while the game runs.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class TavikBrakeZonesContainer final : public Component {
 public:
  std::vector<Handle<GameObject>> brakeZones;
};
