/*
 * Copies three slider values into an opaque colour; a missing slider counts as 0.
 */
#include "presentation/ColorPickerBySliders.h"

namespace {
float ValueOf(const Handle<Slider>& slider) { return slider ? slider->value() : 0.0f; }
}  // namespace

void ColorPickerBySliders::Update() {
  color = {ValueOf(redSlider), ValueOf(greenSlider), ValueOf(blueSlider), 1};
}
