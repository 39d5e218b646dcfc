// Draws small scenes offscreen and reads the pixels back.
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "OffscreenRenderFixture.h"
#include "RenderTestScene.h"
#include "RuntimeFixture.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenBatch.h"
#include "platform/render/Screen.h"

namespace {
// Each test here builds a tiny scene, renders it into a 160 by 90 offscreen image and compares
// single pixels with the colours the scene should give. The scene helpers create a camera and
// shapes in the runtime, DrawFrame renders whatever exists at that moment, and ReadPixel looks at
// the finished frame, with y counted upwards from the bottom row. RenderSettings is global state,
// so what one test sets there would leak into the next unless it is put back. Colours are compared
// with a tolerance, because blending, lighting and rounding do not give exact values.
constexpr int kWidth = 160, kHeight = 90;

// Compares channel by channel and ignores alpha. With the default tolerance 0.50 matches 0.55 but
// not 0.57, and one channel out of range is enough to fail.
bool Near(Color a, Color b, float tolerance = 0.06f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult Shows(Color seen, Color expected) {
  if (Near(seen, expected)) return ::testing::AssertionSuccess();
  // Carries both colours in the failure text, so a failed EXPECT_TRUE tells what was drawn and not
  // merely that the comparison was false.
  return ::testing::AssertionFailure() << "pixel (" << seen.r << ", " << seen.g << ", " << seen.b << ") instead of ("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// The helpers are static and still reach render_, so the renderer is one object shared by the
// whole suite; a test that closes it has to leave it open again.
class RenderSystemTest : public OffscreenRenderFixture<RuntimeFixture, kWidth, kHeight> {
 protected:
  void SetUp() override {
    OffscreenRenderFixture::SetUp();
    // Done after the base SetUp, so each test starts without a sky and with the same grey ambient
    // light. Tests that need other values set them before drawing.
    RenderSettings::skybox.reset();
    RenderSettings::ambientLight = {0.4f, 0.4f, 0.4f, 1};
  }
  void TearDown() override {
    RuntimeFixture::TearDown();
    // Lets go of the sky material a test may have installed, so the global pointer does not keep
    // it alive past the test.
    RenderSettings::skybox.reset();
  }
  // Renders one whole frame per call and then reads one pixel, by default the centre (80, 45).
  static Color Draw(int x = kWidth / 2, int y = kHeight / 2) {
    render_->DrawFrame();
    return render_->ReadPixel(x, y);
  }
  // Reads from the frame already drawn. Use it for further pixels of the same frame: a second Draw
  // would render again and, with a redraw interval, move the count on.
  static Color Pixel(int x, int y) { return render_->ReadPixel(x, y); }
};

TEST_F(RenderSystemTest, RedBoxInFrontOfTheCameraFillsTheCentre) {
  AddCamera({}, Color::blue());
  AddShape(PrimitiveType::Cube, {0, 0, 5}, Unlit(Color::red()));
  EXPECT_TRUE(Shows(Draw(), Color::red()));
  EXPECT_TRUE(Shows(Pixel(2, 2), Color::blue())) << "the corner shows the background";
  EXPECT_EQ(Screen::width(), kWidth);
  // One shape gives one instance: clearing to the background colour is not counted.
  EXPECT_EQ(render_->stats().meshInstances, 1);
}

TEST_F(RenderSystemTest, LitFacesFollowTheLightAndTheAmbientColour) {
  // A sphere lit from the right: the right side of its picture is bright, the left only ambient.
  AddCamera({}, Color::black());
  auto white = std::make_shared<Material>();
  AddShape(PrimitiveType::Sphere, {0, 0, 4}, white, {2, 2, 2});
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetForward(Vector3::left());  // shines towards -X, so it lights faces that look at +X
  sun.AddComponent<Light>().color = Color::white();
  // Replaces the fixture's 0.4. It may come after the objects are made, because it only has to be
  // in place before DrawFrame.
  RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
  render_->DrawFrame();
  // Twelve pixels to either side of the centre is still on the sphere, but far enough out for the
  // surface to turn towards the sun or away from it.
  Color right = Pixel(kWidth / 2 + 12, kHeight / 2), left = Pixel(kWidth / 2 - 12, kHeight / 2);
  EXPECT_GT(right.r, 0.6f);
  // On the side turned away the sun adds nothing, so the ambient 0.2 on a white surface is the
  // whole result.
  EXPECT_TRUE(Shows(left, {0.2f, 0.2f, 0.2f}));
}

TEST_F(RenderSystemTest, LayerCullingDistanceHidesFarObjects) {
  struct Case {
    float cullDistance;  // for layer 14; 0: the far plane
    float objectDistance;
    bool visible;
  } cases[] = {{120, 100, true}, {120, 130, false}, {0, 500, true}, {0, 1200, false}, {60, 59, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cull " << c.cullDistance << ", object at " << c.objectDistance);
    // Removes the previous case's camera and cube. Otherwise the red cube at 100 from the first
    // case would still be in view when the second case expects blue.
    Runtime::Get().Reset();
    Camera& camera = AddCamera({}, Color::blue());
    camera.layerCullDistances[14] = c.cullDistance;
    // Growing with distance keeps the picture the same size: 20 units wide at 100 and 240 at 1200.
    // A missing cube is then due to culling and not to its being too small to hit the pixel.
    float size = c.objectDistance * 0.2f;  // big enough to cover the centre at any distance
    AddShape(PrimitiveType::Cube, {0, 0, c.objectDistance}, Unlit(Color::red()), {size, size, 1}).SetLayer(14);
    EXPECT_TRUE(Shows(Draw(), c.visible ? Color::red() : Color::blue()));
  }
}

TEST_F(RenderSystemTest, CullingDistanceAppliesOnlyToItsLayer) {
  Camera& camera = AddCamera({}, Color::blue());
  // The object is at 100, beyond this limit of 80, but on layer 14. It would vanish if the limit
  // were applied to the whole camera.
  camera.layerCullDistances[16] = 80;
  AddShape(PrimitiveType::Cube, {0, 0, 100}, Unlit(Color::red()), {20, 20, 1}).SetLayer(14);
  EXPECT_TRUE(Shows(Draw(), Color::red()));
}

TEST_F(RenderSystemTest, ProceduralMeshReplacedWholeShowsItsNewShape) {
  AddCamera({}, Color::blue());
  auto mesh = std::make_shared<Mesh>();
  GameObject& o = GameObject::Create("Procedural");
  o.transform().SetPosition({0, 0, 5});
  o.AddComponent<MeshFilter>(mesh);
  o.AddComponent<MeshRenderer>(Unlit(Color::white()));
  // A quad spanning x0..x1 at z = 0 of the object, facing the camera, tinted by vertex colours.
  auto fill = [&](float x0, float x1, Color tint) {
    // The corners run bottom left, top left, top right, bottom right. Both triangles, 0-1-2 and
    // 0-2-3, go clockwise as the camera sees them; swapping two indices would turn a triangle's
    // back to the camera.
    const Vector3 v[] = {{x0, -2, 0}, {x0, 2, 0}, {x1, 2, 0}, {x1, -2, 0}};
    const Color c[] = {tint, tint, tint, tint};
    const int t[] = {0, 1, 2, 0, 2, 3};
    // The refill starts from an empty mesh, so no new vertices are paired with the triangles of
    // the last shape. The Mesh object stays the same, which makes the renderer notice changed
    // contents behind an unchanged pointer.
    mesh->Clear();
    mesh->SetVertices(v);
    mesh->SetColors(c);
    mesh->SetTriangles(t);
  };
  // Columns 40 and 120, one on each side of column 80, where the object's x = 0 lands.
  const int leftX = kWidth / 4, rightX = kWidth * 3 / 4;

  fill(-10, 0, Color::red());
  render_->DrawFrame();
  EXPECT_TRUE(Shows(Pixel(leftX, kHeight / 2), Color::red()));
  EXPECT_TRUE(Shows(Pixel(rightX, kHeight / 2), Color::blue()));

  fill(0, 10, Color::green());
  render_->DrawFrame();
  // The left half going back to blue shows that the old quad is gone, not just covered by a new
  // one.
  EXPECT_TRUE(Shows(Pixel(leftX, kHeight / 2), Color::blue()));
  EXPECT_TRUE(Shows(Pixel(rightX, kHeight / 2), Color::green()));

  // Indices past the vertices: the mesh is refused with a log line and draws nothing.
  const int bad[] = {0, 1, 7};
  // The mesh has four vertices, so the valid indices are 0 to 3 and 7 is out of range. The green
  // quad of the last frame must vanish too: blue on the right shows that the earlier upload is not
  // drawn in its place.
  mesh->SetTriangles(bad);
  render_->DrawFrame();
  EXPECT_TRUE(Shows(Pixel(rightX, kHeight / 2), Color::blue()));
  EXPECT_TRUE(Logged("not drawn"));
}

TEST_F(RenderSystemTest, HighestEnabledCameraDrawsTheScene) {
  Camera& low = AddCamera({}, Color::red());
  Camera& high = AddCamera({}, Color::green());
  high.depth = 1;
  EXPECT_TRUE(Shows(Draw(), Color::green()));
  // The two ways of taking a camera out are both covered: disabling the component here, and
  // deactivating its whole object below.
  high.SetEnabled(false);
  EXPECT_TRUE(Shows(Draw(), Color::red()));
  low.gameObject().SetActive(false);
  // The image must not simply keep the red of the frame before.
  EXPECT_TRUE(Shows(Draw(), Color::black())) << "no camera: the frame is cleared to black";
}

TEST_F(RenderSystemTest, SmallViewportCameraDrawsOverTheScene) {
  AddCamera({}, Color::blue());
  Camera& corner = AddCamera({}, Color::green());
  // The rectangle is in fractions of the screen: x starts at 0.75 * 160 = 120 and y at 0.75 * 90 =
  // 67.5, so the pixel (157, 87) read below lies inside it.
  corner.rect = {0.75f, 0.75f, 0.25f, 0.25f};
  // Depth picks among full-screen cameras; a low value must not put the small view underneath the
  // scene.
  corner.depth = -5;  // still drawn after the scene camera
  render_->DrawFrame();
  EXPECT_TRUE(Shows(Pixel(kWidth - 3, kHeight - 3), Color::green()));
  EXPECT_TRUE(Shows(Pixel(kWidth / 2, kHeight / 2), Color::blue()));
}

TEST_F(RenderSystemTest, ASmallViewRedrawnEveryOtherFrameShowsItsLastViewInBetween) {
  AddCamera({}, Color::blue());
  Camera& corner = AddCamera({}, Color::green());
  corner.rect = {0.75f, 0.75f, 0.25f, 0.25f};
  corner.redrawInterval = 2;
  const int x = kWidth - 3, y = kHeight - 3;
  struct Step {
    Color background;  // the corner camera's, set before the frame
    Color shown;
  };
  // Frames 1 and 3 draw the view; frame 2 shows frame 1's; frame 4 frame 3's.
  const Step steps[] = {{Color::green(), Color::green()},
                        {Color::red(), Color::green()},
                        {Color::red(), Color::red()},
                        {Color::white(), Color::red()}};
  for (const Step& step : steps) {
    // Set before every frame, also those that reuse the old view. In frame 2 the colour is already
    // red while the picture still shows green, which proves that the view was not redrawn.
    corner.backgroundColor = step.background;
    EXPECT_TRUE(Shows(Draw(x, y), step.shown));
    // Reads the same frame through Pixel; another Draw here would shift which frames redraw the
    // corner.
    EXPECT_TRUE(Shows(Pixel(kWidth / 2, kHeight / 2), Color::blue())) << "the scene is drawn every frame";
  }
  // A new screen size is a new image: drawn at once.
  corner.rect = {0.5f, 0.5f, 0.5f, 0.5f};
  // The larger view starts at (80, 45) and so takes in the centre pixel as well, which is why only
  // the corner is checked from here on.
  corner.backgroundColor = Color::green();
  EXPECT_TRUE(Shows(Draw(x, y), Color::green()));
}

TEST_F(RenderSystemTest, SkyGradientRunsFromGroundToZenith) {
  Camera& camera = AddCamera();
  // AddCamera chose a solid background, so this has to be set afterwards for the sky to be drawn.
  camera.clearFlags = Camera::ClearFlags::Skybox;
  // A wide angle brings both a steep upward view and the ground into one picture of a level
  // camera.
  camera.fieldOfView = 120;
  auto sky = std::make_shared<Material>();
  sky->color = {0, 0, 1, 1};
  sky->horizonColor = {1, 1, 1, 1};
  sky->groundColor = {0, 1, 0, 1};
  RenderSettings::skybox = sky;
  render_->DrawFrame();
  // Row 45 is the first row above the middle of the 90, so it looks just over the horizon and not
  // at the ground.
  Color top = Pixel(kWidth / 2, kHeight - 1), middle = Pixel(kWidth / 2, kHeight / 2), bottom = Pixel(kWidth / 2, 0);
  // From horizon to zenith blue stays at 1 while red falls from 1 to 0, so the lead of blue over
  // red measures how far the gradient has run.
  EXPECT_GT(top.b, top.r + 0.2f) << "overhead tends to the sky colour";
  EXPECT_GT(middle.r, 0.8f) << "near the horizon: almost its colour";
  EXPECT_GT(middle.r, top.r + 0.3f);
  EXPECT_TRUE(Shows(bottom, Color::green())) << "below the horizon";
}

TEST_F(RenderSystemTest, SunWithShadowsDarkensTheGroundBehindABox) {
  // Looking down at a lit floor with a box on it; the sun shines down at 45
  // degrees towards +X, so the box's shadow falls on its +X side.
  Camera& camera = AddCamera({0, 8, -8});
  // The camera needs its position first, since the direction is worked out from it.
  camera.transform().LookAt({0, 0, 0});
  AddShape(PrimitiveType::Plane, {0, 0, 0}, std::make_shared<Material>(), {2, 1, 2});
  AddShape(PrimitiveType::Cube, {0, 1, 0}, std::make_shared<Material>(), {1, 2, 1});
  GameObject& sunObject = GameObject::Create("Sun");
  sunObject.transform().SetForward(Vector3{1, -1, 0}.normalized());
  Light& sun = sunObject.AddComponent<Light>();
  sun.color = Color::white();
  RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
  const auto groundAt = [&](Vector3 p) {
    // Finds the pixel where a ground point appears, so the checks can be written in world
    // positions. The fractions are cut off, giving the pixel that holds the point.
    Vector3 s = camera.WorldToScreenPoint(p);
    return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  struct Case {
    bool shadows;
    float shadowedAtPlusX;  // expected red of the ground at +X behind the box
  };
  // Ambient plus the sun on a level floor: 0.2 + cos 45° = 0.2 + 0.707 = 0.907. That is below 1,
  // so the value is not clipped and can be compared.
  const float lit = 0.2f + std::cos(45.0f * Mathf::Deg2Rad);
  // The run without shadows is the control: the same point is lit there, so its drop to the
  // ambient 0.2 in the second run comes from the shadow alone.
  for (Case c : {Case{false, lit}, Case{true, 0.2f}}) {
    sun.shadows = c.shadows;
    render_->DrawFrame();
    // The box is 2 high and the light falls at 45 degrees, so the shadow reaches 2 units out from
    // the box's edge at x = 0.5. The point 1.4 is well inside it.
    EXPECT_NEAR(groundAt({1.4f, 0, 0}).r, c.shadowedAtPlusX, 0.06f) << "shadows " << c.shadows;
    EXPECT_NEAR(groundAt({-2.5f, 0, 0}).r, lit, 0.06f) << "the side towards the sun stays lit";
  }
}

TEST_F(RenderSystemTest, FogFadesFarSurfacesIntoTheBackground) {
  Camera& camera = AddCamera({}, Color::blue());
  AddShape(PrimitiveType::Quad, {0, 0, 100}, Unlit(Color::red()), {20, 20, 1});
  RenderSettings::fogDensity = 0.01f;  // at 100 m, exp(-1) of the surface's colour is left
  // Density times distance is 0.01 * 100 = 1, so about 0.37 of the red stays and 0.63 of the blue
  // background comes in.
  const float kept = std::exp(-1.0f);
  EXPECT_TRUE(Shows(Draw(), {kept, 0, 1 - kept}));
  camera.rect = {0, 0, 0.5f, 1};  // an overlay camera, like the minimap, shows things plainly
  // Column 40 is the middle of the left half, which is now the camera's whole view.
  EXPECT_TRUE(Shows(Draw(kWidth / 4), Color::red()));
  // The fog is global and the SetUp above does not set it, so it is put back here for the tests
  // that follow.
  RenderSettings::fogDensity = 0;
}

TEST_F(RenderSystemTest, TransparentMaterialBlendsOverWhatIsBehind) {
  AddCamera({}, Color::blue());
  auto glass = Unlit({1, 0, 0, 0.5f});
  glass->transparent = true;
  AddShape(PrimitiveType::Cube, {0, 0, 5}, glass);
  // Half red over blue. The value also shows that the cube covers the pixel once: if its far side
  // were blended in too, red would be 0.75 and blue 0.25.
  EXPECT_TRUE(Shows(Draw(), {0.5f, 0, 0.5f}));
}

TEST_F(RenderSystemTest, TexturedMaterialShowsItsTexture) {
  AddCamera({}, Color::black());
  auto material = Unlit(Color::white());
  material->mainTexture = std::make_shared<Texture>(2, 1);
  // Without blending between the two texels each half of the quad has one flat colour, so pixels
  // to either side of the centre can be compared exactly.
  material->mainTexture->filter = Texture::Filter::Point;
  material->mainTexture->SetPixel(0, 0, Color::red());
  material->mainTexture->SetPixel(1, 0, Color::green());
  material->mainTexture->Apply();
  // The quad faces the camera: u runs left to right on screen.
  AddShape(PrimitiveType::Quad, {0, 0, 2}, material, {4, 4, 1});
  render_->DrawFrame();
  EXPECT_TRUE(Shows(Pixel(kWidth / 2 - 10, kHeight / 2), Color::red()));
  EXPECT_TRUE(Shows(Pixel(kWidth / 2 + 10, kHeight / 2), Color::green()));
  // Changed pixels show after Apply().
  material->mainTexture->SetPixel(0, 0, Color::blue());
  material->mainTexture->Apply();
  render_->DrawFrame();
  EXPECT_TRUE(Shows(Pixel(kWidth / 2 - 10, kHeight / 2), Color::blue()));
}

// A checker reads its nearest texel: close up its cells keep hard edges;
// far away (here 64 texels across four pixels) it reads a smaller copy, so a
// pixel shows the cells' blend instead of whichever cell it happens to hit.
TEST_F(RenderSystemTest, ACheckerIsSharpCloseUpAndBlendsFarAway) {
  AddCamera({}, Color::black());
  auto material = Unlit(Color::white());
  material->mainTexture = Texture::Checker(64, 32, Color::red(), Color::green());
  GameObject& quad = AddShape(PrimitiveType::Quad, {0, 0, 20}, material, {1, 1, 1});
  // A single cell would read as pure red or pure green; only an even mix gives half of each.
  EXPECT_TRUE(Shows(Draw(), {0.5f, 0.5f, 0}));

  // Close up: every pixel is one cell's colour or the other's, nothing between.
  quad.transform().SetPosition({0, 0, 0.8f});
  // Size on screen goes with one over the distance: four pixels at 20 become about 100 at 0.8. The
  // 40 columns read below therefore all lie on the quad.
  render_->DrawFrame();
  for (int x = kWidth / 2 - 20; x < kWidth / 2 + 20; ++x) {
    const Color c = Pixel(x, kHeight / 2);
    EXPECT_TRUE(Near(c, Color::red()) || Near(c, Color::green())) << "x " << x << ": " << c.r << ", " << c.g;
  }
}

TEST_F(RenderSystemTest, ParticlesAreDrawnWhileTheEmitterIsEnabled) {
  AddCamera({}, Color::black());
  GameObject& o = GameObject::Create("Smoke");
  o.transform().SetPosition({0, 0, 3});
  ParticleEmitter& smoke = o.AddComponent<ParticleEmitter>();
  // With steady emission off, the single particle from Emit(1) is the only one, which the count
  // below relies on. Zero speed keeps it in front of the camera, and equal start and end values
  // make its look independent of its age.
  smoke.emitting = false;
  smoke.startSpeed = 0;
  smoke.startSize = smoke.endSize = 2;
  smoke.startColor = smoke.endColor = Color::white();
  smoke.Emit(1);
  EXPECT_GT(Draw().r, 0.8f);
  EXPECT_EQ(render_->stats().particles, 1);
  o.SetActive(false);
  // Nothing removed the particle; it has to disappear because its object is inactive.
  EXPECT_LT(Draw().r, 0.05f);
}

// A white puff 1 m across straight ahead of a 60° camera: drawn in full while
// it spans up to half the view's height, fading out as it grows to the full
// height, and not drawn at all beyond that or behind the camera.
TEST_F(RenderSystemTest, ParticlesFadeOutAsTheyFillTheView) {
  AddCamera({}, Color::black());
  GameObject& o = GameObject::Create("Smoke");
  ParticleEmitter& smoke = o.AddComponent<ParticleEmitter>();
  smoke.emitting = false;
  smoke.startSpeed = 0;
  smoke.startSize = smoke.endSize = 1;
  smoke.startColor = smoke.endColor = Color::white();
  smoke.startLifetime = 1000;
  const float halfView = 1.0f / std::tan(30 * Mathf::Deg2Rad);  // the distance where it spans half the view
  const struct {
    float distance;
    float brightness;  // at the centre of the view
    int drawn;
  } cases[] = {{halfView, 1, 1}, {halfView * 2 / 3, 0.5f, 1}, {halfView / 3, 0, 0}, {-halfView, 0, 0}};
  for (const auto& c : cases) {
    o.transform().SetPosition({0, 0, c.distance});
    smoke.Clear();
    smoke.Emit(1);
    EXPECT_NEAR(Draw().r, c.brightness, 0.08f) << "at " << c.distance << " m";
    EXPECT_EQ(render_->stats().particles, c.drawn) << "at " << c.distance << " m";
  }
}

TEST_F(RenderSystemTest, ScreenOverlayQuadsDrawOverTheSceneInPixels) {
  AddCamera({}, Color::blue());
  AddShape(PrimitiveType::Cube, {0, 0, 3}, Unlit(Color::red()));
  struct Panel : ScreenOverlay {
    Texture texture{1, 2};  // top row green, bottom row white
    void DrawOverlay(ScreenBatch& batch) override {
      batch.DrawQuad({10, 10, 20, 20}, Color::yellow());
      // Covers x 70 to 90 and y 35 to 55, so each of the two texture rows is 10 pixels high. The
      // white tint leaves the texture's colours as they are.
      batch.DrawQuad({70, 35, 20, 20}, Color::white(), &texture);
    }
  } panel;
  panel.texture.filter = Texture::Filter::Point;
  // Texture row 0 is the top one, although screen y counts upwards: green is expected at y 50 and
  // white at y 40.
  panel.texture.SetPixel(0, 0, Color::green());
  panel.texture.SetPixel(0, 1, Color::white());
  panel.texture.Apply();
  panel.Register();
  render_->DrawFrame();
  EXPECT_TRUE(Shows(Pixel(15, 15), Color::yellow())) << "the origin is the bottom-left corner";
  EXPECT_TRUE(Shows(Pixel(80, 50), Color::green())) << "over the box, the texture's top row at the top";
  EXPECT_TRUE(Shows(Pixel(80, 40), Color::white()));
  panel.Unregister();
  // Once unregistered the panel is no longer asked to draw, and the scene's background shows where
  // the yellow quad was.
  EXPECT_TRUE(Shows(Draw(15, 15), Color::blue()));
}

TEST_F(RenderSystemTest, ScreenshotIsAPngOfTheFrameSize) {
  AddCamera({}, Color::green());
  render_->DrawFrame();
  TempDir dir;
  const std::string path = dir / "shot.png";
  std::string error;
  ASSERT_TRUE(render_->SaveScreenshot(path, error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  ASSERT_EQ(in.gcount(), 24);
  EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
  auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  EXPECT_EQ(be32(16), kWidth);
  EXPECT_EQ(be32(20), kHeight);

  EXPECT_FALSE(render_->SaveScreenshot("/nonexistent-folder/x.png", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST_F(RenderSystemTest, MeshesOutliveADeviceAndUploadToTheNextOne) {
  auto material = Unlit(Color::red());
  AddCamera({}, Color::blue());
  AddShape(PrimitiveType::Cube, {0, 0, 5}, material);
  EXPECT_TRUE(Shows(Draw(), Color::red()));
  std::string error;
  // The scene stays as it is while the device goes away, so the second picture comes from the same
  // mesh and material objects. The new window has the same size, which keeps the centre pixel
  // valid and leaves the shared renderer usable for other tests.
  render_->Close();
  ASSERT_TRUE(render_->Open(WindowDef{.title = "test", .width = kWidth, .height = kHeight, .vsync = false}, error))
      << error;
  EXPECT_TRUE(Shows(Draw(), Color::red())) << "the shared cube is uploaded again";
}
}  // namespace
