// The pause menu: it freezes the match (time scale 0.001, sound off) and
// offers resuming, retrying the level and going back to the garage. The back
// key (Escape, the pad's B) or the pad's Start resumes as well.
#pragma once

#include "platform/core/Component.h"

class PauseMenuManager final : public Component {
 public:
  static constexpr float kFrozenTimeScale = 0.001f;

  void OnEnable() override;
  void Update() override;
  void Resume();
  void Continue();
  void Retry();

  const OperationTable& operations() const override;
};
