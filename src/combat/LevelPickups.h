// The pickups a level lays out on its track: when the level starts, each
// spot gets a pack of its kind ("HealthPack" or "MissilePack") from the
// pool. A spot the pool has no idle pack for stays empty.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

class LevelPickups final : public Component {
 public:
  /// After the pool has made its copies.
  static constexpr int executionOrder = 20;

  struct Spot {
    std::string kind;  // the pool's template name
    Vector3 position;
  };
  std::vector<Spot> spots;

  void Start() override;
};
