/*
 * Sets three sliders and checks that the picker takes its red, green and blue from them with alpha
 * 1. The fixture puts the sliders on one canvas and hands them to the picker. A test sets values,
 * runs a frame and only then reads the colour, because the frame is what refreshes it.
 */
#include "presentation/ColorPickerBySliders.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Widgets.h"

namespace {
class ColorPickerBySlidersTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Canvas& canvas = CreateCanvas("Paint", 0);
    for (int i = 0; i < 3; ++i) sliders[i] = &CreateSlider(canvas.transform(), "Channel", {.size = {300, 30}});
    picker = &GameObject::Create("Picker").AddComponent<ColorPickerBySliders>();
    picker->redSlider = sliders[0];
    picker->greenSlider = sliders[1];
    picker->blueSlider = sliders[2];
  }
  Slider* sliders[3] = {};
  ColorPickerBySliders* picker = nullptr;
};

TEST_F(ColorPickerBySlidersTest, TheColourFollowsTheSlidersEveryFrameOpaque) {
  EXPECT_EQ(picker->color, Color(0, 0, 0, 0)) << "nothing picked before the first frame";
  struct Case {
    float red, green, blue;
    Color picked;
  };
  for (Case c : {Case{0, 0, 0, {0, 0, 0, 1}}, Case{1, 0.5f, 0.25f, {1, 0.5f, 0.25f, 1}},
                 Case{1.5f, -0.2f, 0.75f, {1, 0, 0.75f, 1}}}) {  // a slider holds 0..1
    // The third case leaves the range on purpose: 1.5 is held as 1 and −0.2 as 0.
    sliders[0]->SetValue(c.red);
    sliders[1]->SetValue(c.green);
    sliders[2]->SetValue(c.blue);
    Frames(1);
    EXPECT_EQ(picker->color, c.picked) << c.red << " " << c.green << " " << c.blue;
  }
}

TEST_F(ColorPickerBySlidersTest, AMissingSliderGivesAnEmptyChannel) {
  for (Slider* s : sliders) s->SetValue(0.6f);
  Destroy(sliders[1]->gameObject());
  // Green loses its slider by destruction, blue by an emptied handle; both must read 0 while red
  // keeps 0.6.
  picker->blueSlider.reset();
  Frames(2);
  EXPECT_EQ(picker->color, Color(0.6f, 0, 0, 1));
}
}  // namespace
