// Blinks an image: shown 0.3 s, hidden 0.3 s, for as long as its object is
// active. Every activation starts again with the image shown.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

class BlinkImage final : public Component {
 public:
  static constexpr float kInterval = 0.3f;

  Handle<Image> flashingText;

  void OnEnable() override;

 private:
  Sequence Blink();
};
