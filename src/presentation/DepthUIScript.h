// A panel of a depth-ordered stack: its `depth` decides where the stack's
// canvas draws it (higher on top), and SetAlpha fades it, showing the panel
// exactly while its alpha is above 0.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"

class DepthUIScript final : public Component {
 public:
  /// Sort key: higher is drawn on top.
  float depth = 0;

  void Start() override;
  /// Group alpha = `alpha`; the object is active exactly when `alpha` > 0.
  void SetAlpha(float alpha);

  const OperationTable& operations() const override;

 private:
  /// The group is looked up on first use too: a panel inactive when the
  /// scene starts gets no Start before it is first faded in.
  CanvasGroup* Group();

  Handle<CanvasGroup> canvasGroup;
};
