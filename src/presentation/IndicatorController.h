// An indicator that shows only where no player profile is loaded: with a
// profile in mode 1 (every profile's mode) it puts itself away at the start.
#pragma once

#include "platform/core/Component.h"

class IndicatorController final : public Component {
 public:
  void Start() override;
};
