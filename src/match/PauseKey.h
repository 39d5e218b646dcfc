// Opens the pause menu on the back key (Escape, the pad's B) or the pad's Start
// runs and no results are up, so the keyboard and the pad reach it too.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class PauseKey final : public Component {
 public:
  Handle<GameObject> pauseMenu;

  void Update() override;
};
