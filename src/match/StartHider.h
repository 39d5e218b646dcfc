// Start-line scenery (a gantry over the grid) that goes away once the
// player's car has driven through it.
#pragma once

#include "platform/core/Component.h"

class StartHider final : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};
