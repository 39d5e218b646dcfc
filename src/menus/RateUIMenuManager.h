// The two-page rating popup: "Enjoying the game?" then the offer to rate it
// in the store. Rating or declining for good is remembered in the profile,
// which is saved at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class RateUIMenuManager final : public Component {
 public:
  Handle<GameObject> UI1, UI2;

  void OnEnable() override;
  void enjoyingGame();
  void closeRateUs();
  void RateUSURL();
  void NeverShoRateUS();

  const OperationTable& operations() const override;
};
