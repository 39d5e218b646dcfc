// A closed loop of waypoints that AI cars drive round, in list order and then
// from the first again.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class TavikWaypointsContainer final : public Component {
 public:
  std::vector<Handle<GameObject>> waypoints;

  /// Shifts every waypoint 8 m towards −x once: the loops are laid out 8 m
  /// off the track's racing line.
  void Start() override;
};
