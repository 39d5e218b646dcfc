// A start screen's back-key handler: the back key quits; its two buttons
// load the two race tracks.
#pragma once

#include "platform/core/Component.h"

class MenuManager final : public Component {
 public:
  void Update() override;
  void playCarScene();
  void playBikeScene();

  const OperationTable& operations() const override;
};
