// The results screen's WATCH REPLAY: asks the game to show the match just
// played again in the replay viewer (the main loop takes the request).
#pragma once

#include "platform/core/Component.h"

class WatchReplayButton final : public Component {
 public:
  /// Set by the button, cleared by whoever starts the viewer.
  static inline bool requested = false;

  void WatchReplay() { requested = true; }

  const OperationTable& operations() const override;
};
