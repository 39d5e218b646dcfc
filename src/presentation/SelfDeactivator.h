// Switches its object off a fixed time after each activation, or hands it
// back to the scene's object pool. The pending call is cancelled when the
// object is switched off earlier, so a pooled object that is reused is never
// returned by the call of its previous use.
#pragma once

#include "platform/core/Component.h"

class SelfDeactivator final : public Component {
 public:
  /// Seconds of game time after enabling.
  float timeToDecative = 1.0f;
  /// Return the object to the pool instead of deactivating it.
  bool isDeactiveByPooling = false;

  void OnEnable() override;
  void OnDisable() override;
  void DeactiveSelf();

  const OperationTable& operations() const override;
};
