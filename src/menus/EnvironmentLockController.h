// One arena button: its price, the lock overlay taken away once the arena
// is owned, and the mark of the arena matches are played in (never a locked one).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class EnvironmentLockController final : public Component {
 public:
  /// The arena number of this button, 1..3.
  int EnvironmentId = 1;
  Handle<GameObject> lockOverLay;
  Handle<Text> priceText;
  /// Shown on the arena a match is played in.
  Handle<GameObject> selectedMark;

  void OnEnable() override;
};
