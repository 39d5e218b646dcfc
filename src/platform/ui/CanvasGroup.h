// Fades and locks a whole subtree of the UI: its alpha multiplies down the
// tree with the alphas of groups above it, and a group that is not
// interactable (or does not block raycasts) makes every control under it so.
#pragma once

#include "platform/core/Component.h"

class CanvasGroup : public Component {
 public:
  float alpha = 1;            // 0..1
  bool interactable = true;   // controls below can be used
  bool blocksRaycasts = true; // graphics below can be hit by presses at all
};
