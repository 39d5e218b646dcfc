// A marker naming where an AI car could be put back; placed by level authors.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class AIRespawner final : public Component {
 public:
  Handle<GameObject> respawnPoint;
};
