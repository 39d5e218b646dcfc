// Moves its object towards `target` at `speed` while moveNext is set, until
// it is within two metres. moveForward() stops the object's animator, so that
// the move takes over from an animation.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class CarMoveScript final : public Component {
 public:
  /// Where the object moves to, held by its object (a transform is reached through its object).
  Handle<GameObject> target;
  float speed = 0.0f;  // metres per second
  bool moveNext = false;

  void Start() override;
  void Update() override;
  void moveForward();

  const OperationTable& operations() const override;
};
