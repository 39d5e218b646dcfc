// A canvas drawn offscreen, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "platform/render/OffscreenRenderFixture.h"
#include "platform/ui/SpriteSheet.h"

namespace {
// Draws small canvases offscreen and compares single pixels with expected colours. The tests build
// controls on the canvas, draw a frame and then read pixels at points worked out from the canvas
// scale. A pixel shows the last frame drawn, so a change to a control needs another DrawFrame
// before it is read.
const Color kGrey{0.4f, 0.4f, 0.4f, 1};
constexpr int kWidth = 320, kHeight = 180;  // canvas scale 0.25

bool Near(Color a, Color b) {
  return std::fabs(a.r - b.r) < 0.06f && std::fabs(a.g - b.g) < 0.06f && std::fabs(a.b - b.b) < 0.06f;
}

using UiRenderTest = OffscreenRenderFixture<UiTestScene, kWidth, kHeight>;

TEST_F(UiRenderTest, AColouredImageShowsAtItsPlace) {
  // 400 x 200 canvas units in the top-right corner: pixels 220..320 x 130..180 at this size.
  CreateImage(canvas->transform(), "Red",
              {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {400, 200}},
              {.color = Color::red()});
  // A half-transparent green panel over the bottom-left quarter of the screen.
  CreateImage(canvas->transform(), "Green",
              {.anchorMin = {0, 0}, .anchorMax = {0.5f, 0.5f}, .size = {0, 0}},
              {.color = {0, 1, 0, 0.5f}, .sprite = SpriteSheet::Find("Panel"), .type = Image::Type::Sliced});
  render_->DrawFrame();
  // Taken clear of both images, as the red one starts at x 220 and the green one ends at y 90.
  Color background = render_->ReadPixel(100, 150);
  EXPECT_TRUE(Near(render_->ReadPixel(270, 155), Color::red()));
  EXPECT_TRUE(Near(render_->ReadPixel(225, 135), Color::red()));
  // Five pixels outside the left edge at 220, where the check above was five inside; the next line
  // does the same below the bottom edge at 130.
  EXPECT_FALSE(Near(render_->ReadPixel(215, 155), Color::red()));
  EXPECT_FALSE(Near(render_->ReadPixel(270, 125), Color::red()));
  Color mixed = render_->ReadPixel(80, 45);
  EXPECT_NEAR(mixed.g, background.g * 0.5f + 0.5f, 0.06f);
  // The panel's corners are rounded.
  EXPECT_TRUE(Near(render_->ReadPixel(0, 0), background));
}

TEST_F(UiRenderTest, TextIsDrawnFromTheAtlas) {
  CreateImage(canvas->transform(), "Back", RectDef::Stretch(), {.color = Color::black()});
  CreateText(canvas->transform(), "Label", RectDef::Stretch(),
             {.text = "MMMM", .fontSize = 300, .color = Color::white()});
  render_->DrawFrame();
  int lit = 0;
  for (int x = 0; x < kWidth; x += 2)
    if (render_->ReadPixel(x, kHeight / 2).r > 0.5f) ++lit;
  // The row gives 160 samples: more than 10 lit means glyphs were drawn, fewer than 160 that gaps
  // remain between strokes.
  EXPECT_GT(lit, 10);
  EXPECT_LT(lit, kWidth / 2);
}

using FocusRenderTest = OffscreenRenderFixture<UiTestScene, 640, 360>;  // canvas scale 0.5

TEST_F(FocusRenderTest, TheSelectedControlWearsABrightRing) {
  CreateImage(canvas->transform(), "Back", RectDef::Stretch(), {.color = Color::black()});
  // 200 x 100 pixels in the middle: x 220..420.
  Button& button = CreateButton(canvas->transform(), "Play", {.size = {400, 200}}, {.image = {.color = kGrey}});
  // Draws first, so each call sees the current selection, then scans the 15 pixels left of the
  // button for a yellowish one.
  auto ringShows = [&] {
    render_->DrawFrame();
    for (int x = 205; x < 220; ++x) {
      Color c = render_->ReadPixel(x, 180);
      if (c.r > 0.8f && c.g > 0.65f && c.b < 0.35f) return true;
    }
    return false;
  };
  EXPECT_FALSE(ringShows());
  ui.Select(&button);
  EXPECT_TRUE(ringShows()) << "just outside the button's left edge";
  // The button stays selected, so the ring has to go because of this flag alone.
  button.interactable = false;
  EXPECT_FALSE(ringShows()) << "a greyed control shows no ring";
}
}  // namespace
