// The arena chooser: plays the selected level in arena 1, 2 or 3. A locked
// arena is bought once with gold, from its popup, or the out-of-coins popup
// opens when the gold is short.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class MainMenuManager;

class EnviornmentSelectionMenu final : public Component {
 public:
  Handle<MainMenuManager> menuManger;

  void SelectEnviornMent(int id);
  /// The purchase popup's confirm: buys the chosen arena if it is locked and
  /// affordable, then plays in it.
  void UnlockEnviornment();

  const OperationTable& operations() const override;
};
