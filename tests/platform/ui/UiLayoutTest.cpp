// Layout, scaling, fills, group alpha and text, checked on the laid-out
// rectangles and on the quads a canvas hands to the screen batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UiTestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/UiAtlas.h"

namespace {
class UiLayoutTest : public UiTestScene {
 protected:
  /// The quads (and triangles) the canvas draws at the headless screen size.
  ScreenBatch Drawn() {
    ScreenBatch batch;
    canvas->DrawOverlay(batch);
    return batch;
  }
  static float Area(const ScreenBatch& batch) {
    float area = 0;
    const auto& v = batch.vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3)
      area += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) / 2;
    return area;
  }
};

TEST_F(UiLayoutTest, ACanvasBuiltWithASortingOrderAndHiddenAtOnceIsNeverListed) {
  Runtime::Get().BeginBatch();  // as in a scene build: nothing is woken yet
  Canvas& hidden = CreateCanvas("Screen", 50);
  hidden.gameObject().SetActive(false);
  Runtime::Get().EndBatch();
  const auto listed = [&] {
    const auto& all = Canvas::enabledCanvases();
    return std::find(all.begin(), all.end(), &hidden) != all.end();
  };
  EXPECT_FALSE(listed());
  hidden.gameObject().SetActive(true);
  EXPECT_TRUE(listed());
  const Canvas* gone = &hidden;
  Destroy(hidden.gameObject());
  Frames(1);
  EXPECT_EQ(std::find(Canvas::enabledCanvases().begin(), Canvas::enabledCanvases().end(), gone),
            Canvas::enabledCanvases().end()) << "the destroyed screen is gone from the list";
}

TEST_F(UiLayoutTest, ScalingKeepsAnchoredWidgetsInTheirCorners) {
  // 120 x 60 at 20 units from the top-right corner; another stretched across the bottom.
  RectTransform& corner = CreateRect(canvas->transform(), "Corner",
                                     {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1},
                                      .position = {-20, -20}, .size = {120, 60}});
  RectTransform& strip = CreateRect(canvas->transform(), "Strip",
                                    {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {-40, 50}});
  struct Case {
    int width, height;
    float scale;
  } cases[] = {{1280, 720, 1}, {1920, 1080, 1.5f}, {2560, 1080, 1.5f}, {1024, 768, 0.8f}, {640, 360, 0.5f}};
  for (const Case& c : cases) {
    canvas->Layout(c.width, c.height);
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    const ScreenRect& r = corner.rect();
    EXPECT_NEAR((r.x + r.width) * c.scale, c.width - 20 * c.scale, 1e-3);
    EXPECT_NEAR((r.y + r.height) * c.scale, c.height - 20 * c.scale, 1e-3);
    EXPECT_FLOAT_EQ(r.width, 120);
    EXPECT_NEAR(strip.rect().width * c.scale, c.width - 40 * c.scale, 1e-3);
    EXPECT_FLOAT_EQ(strip.rect().y, 0);
  }
}

TEST_F(UiLayoutTest, ChildrenAreLaidOutInTheirParentsRectangleAndScale) {
  RectTransform& panel = CreateRect(canvas->transform(), "Panel",
                                    {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 50},
                                     .size = {400, 200}});
  RectTransform& inner = CreateRect(panel.transform(), "Inner", RectDef::Stretch(10));
  RectTransform& dot = CreateRect(inner.transform(), "Dot", {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f},
                                                             .size = {20, 20}});
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});  // about the pivot, its bottom-left corner
  canvas->Layout(1280, 720);
  EXPECT_FLOAT_EQ(panel.rect().width, 200);
  EXPECT_FLOAT_EQ(inner.rect().x, 110);
  EXPECT_FLOAT_EQ(inner.rect().width, 180);
  EXPECT_FLOAT_EQ(dot.rect().x, 110 + 180 - 10);
  EXPECT_FLOAT_EQ(dot.rect().y, 50 + 50 - 10);
}

// Between two layouts a graphic may be destroyed: the canvas must not hand it out.
TEST_F(UiLayoutTest, AGraphicDestroyedSinceTheLayoutIsNeitherListedNorHit) {
  Image& kept = CreateImage(canvas->transform(), "Kept", {.size = {100, 100}}, {});
  Image& gone = CreateImage(canvas->transform(), "Gone", {.size = {100, 100}}, {});  // on top of Kept
  canvas->Layout(1280, 720);
  ASSERT_EQ(canvas->elements().size(), 2u);
  const Vector2 middle{640, 360};
  EXPECT_EQ(canvas->Raycast(middle), &gone);
  Destroy(gone.gameObject());
  Frames(1);  // taken apart at the end of the pass; no layout since
  ASSERT_EQ(canvas->elements().size(), 1u);
  EXPECT_EQ(canvas->elements()[0].graphic, &kept);
  EXPECT_EQ(canvas->Raycast(middle), &kept);
}

TEST_F(UiLayoutTest, FilledImagesCoverTheirFraction) {
  // 200 x 100 = 20000 square pixels when full.
  Image& image = CreateImage(canvas->transform(), "Fill", {.size = {200, 100}}, {.type = Image::Type::Filled});
  struct Case {
    Image::FillMethod method;
    int origin;
    float fill;
    float area;
    float left;  // leftmost x drawn
  } cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.25f, 5000, 540},
      {Image::FillMethod::Horizontal, 1, 0.25f, 5000, 690},
      {Image::FillMethod::Horizontal, 0, 1.5f, 20000, 540},  // clamped
      {Image::FillMethod::Vertical, 0, 0.6f, 12000, 540},
      {Image::FillMethod::Radial360, 0, 0.25f, 5000, 640},  // the top-right quarter, clockwise from the top
      {Image::FillMethod::Radial360, 0, 0.5f, 10000, 640},
      // Within an eighth the sweep follows the edge: 3/4 plus a triangle up to 18 degrees past the left middle.
      {Image::FillMethod::Radial360, 0, 0.8f, 20000 * (0.75f + 0.125f * 0.32492f), 540},
      {Image::FillMethod::Radial360, 0, 1, 20000, 540},
  };
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.fill;
    ScreenBatch batch = Drawn();
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " fill " << c.fill);
    EXPECT_NEAR(Area(batch), c.area, 1);
    float left = 1e9f;
    for (const SpriteVertex& v : batch.vertices()) left = std::min(left, v.x);
    EXPECT_NEAR(left, c.left, 1e-3);
  }
  image.fillAmount = 0;
  EXPECT_TRUE(Drawn().vertices().empty());
}

TEST_F(UiLayoutTest, GroupAlphaMultipliesDownAndOrderFollowsSiblings) {
  auto& outer = CreateRect(canvas->transform(), "Outer", RectDef::Stretch()).gameObject().AddComponent<CanvasGroup>();
  auto& inner = CreateRect(outer.transform(), "Inner", RectDef::Stretch()).gameObject().AddComponent<CanvasGroup>();
  Image& red = CreateImage(inner.transform(), "Red", {.size = {10, 10}}, {.color = {1, 0, 0, 0.5f}});
  Image& blue = CreateImage(canvas->transform(), "Blue", {.size = {10, 10}}, {.color = Color::blue()});
  outer.alpha = 0.5f;
  inner.alpha = 0.8f;
  ScreenBatch batch = Drawn();
  ASSERT_EQ(batch.vertices().size(), 12u);
  EXPECT_EQ(batch.vertices()[0].rgba[0], 255);
  EXPECT_EQ(batch.vertices()[0].rgba[3], 51);  // 0.5 x 0.8 x 0.5
  EXPECT_EQ(batch.vertices()[6].rgba[2], 255);
  EXPECT_EQ(batch.runs().size(), 1u) << "one atlas, one draw";

  blue.transform().SetAsFirstSibling();
  batch = Drawn();
  EXPECT_EQ(batch.vertices()[0].rgba[2], 255);
  red.SetEnabled(false);
  EXPECT_EQ(Drawn().vertices().size(), 6u);
}

TEST_F(UiLayoutTest, ATurnedElementDrawsAndIsHitTurnedWithItsChildren) {
  // A 200 x 100 wheel at the centre turned a quarter counter-clockwise, with a 20 x 20 knob at its right end.
  Button& wheel = CreateButton(canvas->transform(), "Wheel", {.size = {200, 100}});
  wheel.transform().SetLocalEulerAngles({0, 0, 90});
  Image& knob = CreateImage(wheel.transform(), "Knob", {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .size = {20, 20}},
                            {.raycastTarget = false});
  ScreenBatch batch = Drawn();
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (size_t i = batch.vertices().size() - 6; i < batch.vertices().size(); ++i) {  // the knob, drawn last
    const SpriteVertex& v = batch.vertices()[i];
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  }
  EXPECT_NEAR((minX + maxX) / 2, 640, 1e-3) << "the right end has turned to the top";
  EXPECT_NEAR((minY + maxY) / 2, 460, 1e-3);
  EXPECT_EQ(knob.gameObject().GetComponent<RectTransform>()->rect().x, 730) << "layout itself is not turned";

  struct Case {
    Vector2 at;
    bool hit;
  } cases[] = {{{640, 440}, true}, {{730, 360}, false}, {{680, 360}, true}, {{640, 470}, false}};
  for (const Case& c : cases) EXPECT_EQ(UiSystem::ControlAt(c.at) == &wheel, c.hit) << c.at.x << ", " << c.at.y;
}

TEST_F(UiLayoutTest, TextIsLaidOutInItsRectangle) {
  Text& label = CreateText(canvas->transform(), "Label", {.size = {300, 200}},
                           {.text = "Kickdrive", .fontSize = 40, .alignment = TextAnchor::MiddleCenter});
  ScreenBatch batch = Drawn();
  ASSERT_EQ(batch.vertices().size(), 9u * 6) << "one quad per letter";
  float minX = 1e9f, maxX = -1e9f;
  for (const SpriteVertex& v : batch.vertices()) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
  }
  EXPECT_NEAR((minX + maxX) / 2, 640, 4) << "centred";

  // Wrapping breaks at spaces and keeps every line inside the width; without it, one line runs over.
  label.text = "one two three four five six seven";
  label.alignment = TextAnchor::UpperLeft;
  Drawn();
  EXPECT_LE(label.layoutWidth(), 300);
  label.wrap = false;
  Drawn();
  EXPECT_GT(label.layoutWidth(), 300);

  label.text = "caf\xC3\xA9 \xF0\x9F\x9A\x97 \xFF";  // Latin-1, outside the font, malformed
  EXPECT_EQ(Drawn().vertices().size(), 6u * 6) << "spaces draw nothing, the rest shows '?'";
}

TEST_F(UiLayoutTest, AMissingFontIsReportedAndDrawsNoText) {
  UiAtlas atlas("/nonexistent/NoSuchFont.ttf");
  EXPECT_EQ(atlas.font(), nullptr);
  EXPECT_TRUE(Logged("cannot open the UI font /nonexistent/NoSuchFont.ttf")) << (log.empty() ? "" : log[0]);
  // The sprites are still there.
  EXPECT_GT(atlas.texture().GetPixel(SpriteSheet::Find("Circle")->x + 32, SpriteSheet::Find("Circle")->y + 32).a,
            0.9f);

  Text& label = CreateText(canvas->transform(), "Label", {.size = {300, 60}}, {.text = "Hello"});
  ScreenBatch batch;
  label.DrawWith(atlas.font(), atlas.texture(), batch, {0, 0, 300, 60}, 1, 1);
  EXPECT_TRUE(batch.vertices().empty());
}
TEST_F(UiLayoutTest, ACanvasHiddenWhileItIsBuiltIsNotDrawnAndLeavesNothingBehind) {
  Runtime::Get().BeginBatch();  // as a scene build
  Canvas& screen = CreateCanvas("Screen", 50);
  screen.gameObject().SetActive(false);
  Runtime::Get().EndBatch();
  const auto listed = [&] {
    const auto& all = Canvas::enabledCanvases();
    return std::find(all.begin(), all.end(), &screen) != all.end();
  };
  EXPECT_FALSE(listed());
  screen.gameObject().SetActive(true);
  EXPECT_TRUE(listed());
  screen.SetSortingOrder(-5);
  EXPECT_EQ(Canvas::enabledCanvases().front(), &screen) << "re-sorted";
  screen.gameObject().SetActive(false);
  EXPECT_FALSE(listed());
}
}  // namespace

namespace {
// A scene build makes screens that start hidden: a canvas created with a
// sorting order and deactivated before its scene wakes is not drawn, and
// nothing of it is left behind once it is destroyed.
TEST_F(UiLayoutTest, ACanvasHiddenWhileItsSceneIsBuiltStaysOutOfTheDrawnCanvases) {
  auto listed = [](const Canvas* c) {
    const auto& all = Canvas::enabledCanvases();
    return std::find(all.begin(), all.end(), c) != all.end();
  };
  Runtime::Get().BeginBatch();
  Canvas& hidden = CreateCanvas("Screen", 5);
  hidden.gameObject().SetActive(false);
  Canvas& shown = CreateCanvas("Shown", 5);
  Runtime::Get().EndBatch();
  EXPECT_FALSE(listed(&hidden));
  EXPECT_TRUE(listed(&shown));
  hidden.gameObject().SetActive(true);
  EXPECT_TRUE(listed(&hidden));
  hidden.gameObject().SetActive(false);
  Destroy(hidden.gameObject());
  Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
  EXPECT_FALSE(listed(&hidden));
}
}  // namespace
