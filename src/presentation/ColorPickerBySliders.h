// A colour picked with three sliders, one per channel (0..1), read every frame.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"

class ColorPickerBySliders final : public Component {
 public:
  Color color{0, 0, 0, 0};
  Handle<Slider> redSlider, greenSlider, blueSlider;

  void Update() override;
};
