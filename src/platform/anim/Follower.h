// Keeps its object at a fixed world-space offset from a target object, every
// frame after the game has moved things (LateUpdate). Only the position
// follows: the object's rotation is its own, so a top-down view or a light
// stays level however the target turns. Disable it to stop following.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"

class Follower : public Component {
 public:
  /// Follows after other late updates (a chase camera, say) have run.
  static constexpr int executionOrder = 100;

  Handle<GameObject> target;  // nothing is followed while empty or destroyed
  Vector3 offset;             // world-space offset from the target's position

  void SetTarget(GameObject& newTarget) { target = newTarget; }
  void LateUpdate() override;
};
