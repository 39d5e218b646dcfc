// Keeps a stack of panels in depth order: every frame the panels are sorted
// by their depth and each is made the matching child of its parent, so the
// deepest is drawn last, on top.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "presentation/DepthUIScript.h"

class ScreenSpaceCanvasScript final : public Component {
 public:
  void Awake() override;
  void Update() override;
  void Sort();
  /// Adds the panel on `objectToAdd` to the stack; an object without one is logged.
  void AddToCanvas(GameObject* objectToAdd);

  const OperationTable& operations() const override;
  const std::vector<Handle<DepthUIScript>>& stack() const { return panels; }

 private:
  std::vector<Handle<DepthUIScript>> panels;
};
