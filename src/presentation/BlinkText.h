// Blinks a label: shown 0.3 s, hidden 0.3 s, for as long as its object is
// active. Every activation starts again with the label shown.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class BlinkText final : public Component {
 public:
  static constexpr float kInterval = 0.3f;

  Handle<Text> flashingText;

  void OnEnable() override;

 private:
  Sequence Blink();
};
