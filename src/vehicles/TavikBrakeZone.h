// A speed-limit zone on a trigger volume: AI cars inside it brake down to
// `targetSpeed` (in the AI car's speed figure).
#pragma once

#include "platform/core/Component.h"

class TavikBrakeZone final : public Component {
 public:
  float targetSpeed = 50.0f;
};
