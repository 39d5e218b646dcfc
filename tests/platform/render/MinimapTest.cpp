// The minimap: a top-down orthographic view that stays above the followed
// car at the opening or the player's height, and hides on demand.
#include <gtest/gtest.h>

#include <algorithm>

#include "RuntimeFixture.h"
#include "VectorExpect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Minimap.h"
#include "platform/render/ScreenBatch.h"

namespace {

// Drives a car round a curve and checks, frame by frame, that the minimap hangs over it, then
// tests zooming, markers, hiding and the cases with no target or no camera. The fixture builds the
// moving car first, and CreateMinimap then makes a minimap aimed at it. Tests advance frames
// before measuring poses, because both car and minimap move as frames run. The height a player
// picks outlives the minimap object, so it is shared state that each test must start and finish
// without.
class Driver : public Component {
 public:
  void Update() override {
    transform().Translate(Vector3{0, 0, 12} * Time::deltaTime());  // along its own nose, so it curves
    // At 12 m/s and 40 degrees (0.698 rad) a second the path is a circle of about 17 m radius, so
    // both position and heading keep changing.
    transform().Rotate({0, 40 * Time::deltaTime(), 0});
  }
};

class MinimapTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    // A height left by an earlier test would override the startHeight passed to CreateMinimap.
    Minimap::ResetStoredHeight();
    car = &GameObject::Create("Car");
    car->transform().SetPosition({5, 1, -20});
    car->AddComponent<Driver>();
  }
  void TearDown() override {
    Minimap::ResetStoredHeight();
    RuntimeFixture::TearDown();
  }
  Minimap& CreateMinimap(float startHeight, bool withCamera = true) {
    // Camera, start height and target are all in place before the batch ends.
    Runtime::Get().BeginBatch();
    GameObject& object = GameObject::Create("MiniMap");
    if (withCamera) object.AddComponent<Camera>();
    Minimap& minimap = object.AddComponent<Minimap>();
    minimap.startHeight = startHeight;
    minimap.SetTarget(*car);
    Runtime::Get().EndBatch();
    return minimap;
  }
  // Height counts from the car, not from the ground: a car at y = 1 with height 100 puts the
  // minimap at y = 101. The two angles together fix the whole orientation, so a map that turned
  // with the car would fail.
  void ExpectAboveCar(const Minimap& minimap, float height) {
    ExpectNear(minimap.transform().position(), car->transform().position() + Vector3{0, height, 0});
    EXPECT_LT(Vector3::Angle(minimap.transform().forward(), Vector3::down()), 0.01f);
    EXPECT_LT(Vector3::Angle(minimap.transform().up(), Vector3::forward()), 0.01f);  // north at the top
  }

  GameObject* car = nullptr;
};

TEST_F(MinimapTest, SitsAtItsHeightAboveTheCarLookingStraightDown) {
  for (float startHeight : {100.0f, 60.0f}) {
    SCOPED_TRACE(startHeight);
    Minimap& minimap = CreateMinimap(startHeight);
    for (int i = 0; i < 90; ++i) {  // the car drives a curve and turns under it
      Frames(1);
      ExpectAboveCar(minimap, startHeight);
    }
    const Camera& camera = *minimap.gameObject().GetComponent<Camera>();
    EXPECT_TRUE(camera.orthographic);
    // A height of 100 gives a size of about 57.7, and 60 gives about 34.6.
    EXPECT_NEAR(camera.orthographicSize, startHeight * std::tan(30.0f * Mathf::Deg2Rad), 1e-3f);
    EXPECT_GT(camera.farClipPlane, startHeight);
    EXPECT_GT(camera.depth, 0.0f);  // drawn over the scene camera
    // A square in the top-right corner.
    EXPECT_NEAR(camera.rect.x + camera.rect.width, 1.0f - 0.02f * 720 / 1280, 1e-4f);
    // The margin is 2% of the 720 pixel height, 14.4 pixels, on both sides. As a fraction of the
    // 1280 width that is 0.01125, which puts the right edge at 0.98875.
    EXPECT_NEAR(camera.rect.y + camera.rect.height, 0.98f, 1e-4f);
    EXPECT_NEAR(camera.rect.width * 1280, camera.rect.height * 720, 1e-2f);
    Destroy(minimap.gameObject());
    Frames(1);
  }
}

TEST_F(MinimapTest, PlayersHeightIsClampedAndReplacesTheStartHeightInLaterMatches) {
  struct Case {
    const char* action;  // operation name, or empty to set `height`
    float height;
    float expected;
  };
  // The rows run in order on one minimap, each starting from the height the last one left: 100
  // zooms out to 110 and back, 5 is raised to 30, and 1000 is cut to 250. The final 75 is what the
  // next minimap must open at.
  const Case cases[] = {
      {"ZoomOut", 0, 110}, {"ZoomIn", 0, 100}, {"", 5, 30}, {"ZoomIn", 0, 30}, {"", 1000, 250}, {"", 75, 75},
  };
  Minimap& minimap = CreateMinimap(100);
  Frames(1);
  for (const Case& c : cases) {
    if (*c.action)
      EXPECT_TRUE(minimap.CallOperation(c.action));
    else
      minimap.SetHeight(c.height);
    Frames(1);
    SCOPED_TRACE(c.action);
    EXPECT_FLOAT_EQ(minimap.height(), c.expected);
    ExpectAboveCar(minimap, c.expected);
  }

  Destroy(minimap.gameObject());  // the next match opens where the player left it
  Frames(1);
  Minimap& next = CreateMinimap(100);
  Frames(1);
  EXPECT_FLOAT_EQ(next.height(), 75);
  ExpectAboveCar(next, 75);
}

TEST_F(MinimapTest, AMarkedThingShowsAsADotOfOneSizeFromAnyHeightWhileItIsActive) {
  GameObject& ball = GameObject::Create("Ball");
  ball.transform().SetPosition(car->transform().position() + Vector3{12, 0, 6});
  Minimap& minimap = CreateMinimap(60.0f);
  minimap.markers.push_back({.target = ball, .color = {0, 0, 1, 1}});
  // The width on the screen of what is drawn in the marker's colour; 0 for nothing.
  const auto dotWidth = [&] {
    Frames(1);
    ScreenBatch batch;
    minimap.DrawOverlay(batch);
    float lo = 1e9f, hi = -1e9f;
    // Only vertices with full blue and no red count, which picks out the marker's colour. With no
    // match, lo stays above hi and the width is 0.
    for (const SpriteVertex& v : batch.vertices())
      if (v.rgba[2] == 255 && v.rgba[0] == 0) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
    return hi > lo ? hi - lo : 0.0f;
  };
  const float near = dotWidth();
  EXPECT_GT(near, 10.0f) << "large enough to see";
  minimap.SetHeight(Minimap::kMaxHeight);
  EXPECT_NEAR(dotWidth(), near, 0.5f) << "the same size from high up";
  ball.SetActive(false);
  EXPECT_EQ(dotWidth(), 0.0f) << "nothing for a thing put away";
}

TEST_F(MinimapTest, HidingStopsTheDrawingButNotTheFollowing) {
  Minimap& minimap = CreateMinimap(100);
  const Camera& camera = *minimap.gameObject().GetComponent<Camera>();
  Frames(1);
  EXPECT_TRUE(camera.enabled());

  minimap.CallOperation("ToggleHidden");
  EXPECT_TRUE(minimap.hidden());
  EXPECT_FALSE(camera.enabled());
  // The car drives on while the camera is off, so a minimap that stopped following would be left
  // behind.
  Frames(30);
  ExpectAboveCar(minimap, 100);

  minimap.ToggleHidden();
  EXPECT_TRUE(camera.enabled());
}

TEST_F(MinimapTest, BeforeACarIsFollowedItLooksDownOnWhereItWasPlaced) {
  // Built by hand because CreateMinimap always sets a target.
  GameObject& object = GameObject::Create("MiniMap");
  object.transform().SetPosition({12, 0, 30});
  object.AddComponent<Camera>();
  object.AddComponent<Minimap>().startHeight = 80;
  Frames(3);
  EXPECT_EQ(object.transform().position(), Vector3(12, 80, 30));
}

TEST_F(MinimapTest, WithoutACameraItSaysSoAndStillFollows) {
  Minimap& minimap = CreateMinimap(100, false);
  // Checked before any frame runs, so the message must already be logged when CreateMinimap
  // returns.
  EXPECT_TRUE(Logged("Minimap: 'MiniMap' has no Camera"));
  Frames(5);
  ExpectAboveCar(minimap, 100);
}

}  // namespace
