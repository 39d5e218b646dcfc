// Opens the pause menu on the back key (Escape, the pad's B) or the pad's
// Start while a match runs and no results are up, so the keyboard and the pad
// reach it too. A panel that holds the match and answers those keys itself
// (the HOW TO PLAY panel, the revive prompt) keeps the pause menu shut while
// it is up.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class PauseKey final : public Component {
 public:
  Handle<GameObject> pauseMenu;
  /// Panels over the match that take the back key themselves.
  std::vector<Handle<GameObject>> overlays;

  void Update() override;
};
