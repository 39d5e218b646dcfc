// A screen's back-key handler that returns to the menu scene.
#pragma once

#include "platform/core/Component.h"

class BackController final : public Component {
 public:
  void Update() override;
};
