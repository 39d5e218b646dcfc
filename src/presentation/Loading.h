// The loading bar: shows a progress value (0..1) as the fill of its image.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

class Loading final : public Component {
 public:
  Handle<Image> fillBar;

  void OnValueUpdate(float value);

  const OperationTable& operations() const override;
};
