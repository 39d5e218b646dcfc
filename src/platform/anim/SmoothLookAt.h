// Turns its object towards a target a little each frame: the rotation moves
// towards looking at the target by the fraction damping × frame time, so the
// turn is fast when far off and eases in as it lines up. A replay camera uses
// it to keep the ball in view. Disable it to stop turning.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class SmoothLookAt : public Component {
 public:
  /// Turns after followers have moved things into place.
  static constexpr int executionOrder = 110;

  Handle<GameObject> target;  // nothing happens while empty or destroyed
  float damping = 6.0f;       // per second; larger turns faster

  void SetTarget(GameObject& newTarget) { target = newTarget; }
  void LateUpdate() override;
};
