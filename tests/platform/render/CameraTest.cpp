// Projection and camera choice; no graphics device needed.
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestScene.h"
#include "RuntimeFixture.h"
#include "platform/render/Screen.h"

namespace {
class CameraTest : public RuntimeFixture {};

TEST_F(CameraTest, WorldToScreenPointOfKnownPoints) {
  // Headless the screen keeps its 1280 x 720 reference size.
  ASSERT_EQ(Screen::width(), 1280);
  ASSERT_EQ(Screen::height(), 720);
  const float aspect = 1280.0f / 720.0f;
  // With a 90 degree vertical view, half the view's height equals the distance: at 10 ahead, y =
  // 10 meets the top edge (720) and x = 10 × 16 / 9 the right edge (1280). Screen y counts up from
  // the bottom. The third screen value is the distance along the view direction, negative behind
  // the camera.
  struct Case {
    const char* what;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Vector3 world;
    Vector3 screen;
  } cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {640, 360, 10}},
      {"right edge", {0, 0, 0}, {0, 0, 0}, {10 * aspect, 0, 10}, {1280, 360, 10}},
      {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 10, 10}, {640, 720, 10}},
      {"bottom-left corner", {0, 0, 0}, {0, 0, 0}, {-5 * aspect, -5, 5}, {0, 0, 5}},
      {"camera moved", {3, 2, -4}, {0, 0, 0}, {3, 2, 6}, {640, 360, 10}},
      {"camera turned right", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {640, 360, 10}},
      {"turned right, point ahead of the old view is on the left", {0, 0, 0}, {0, 90, 0}, {10, 0, 10 * aspect},
       {0, 360, 10}},
      {"camera looking down", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {640, 360, 10}},
      {"behind the camera", {0, 0, 0}, {0, 0, 0}, {0, 0, -10}, {640, 360, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime::Get().Reset();
    Camera& camera = AddCamera(c.cameraPosition, Color::black(), 90.0f);
    camera.transform().SetEulerAngles(c.cameraEuler);
    Vector3 s = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 0.05f);
    EXPECT_NEAR(s.y, c.screen.y, 0.05f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
  }
}

TEST_F(CameraTest, OrthographicAndViewportProjection) {
  Camera& camera = AddCamera();
  camera.orthographic = true;
  camera.orthographicSize = 10;  // the view is 20 high
  // The point lies half the view's height above the axis, so it lands on the top edge; its
  // distance of 50 plays no part.
  Vector3 s = camera.WorldToScreenPoint({0, 10, 50});
  EXPECT_NEAR(s.x, 640, 0.05f);
  EXPECT_NEAR(s.y, 720, 0.05f);
  // A camera in the top-right quarter maps its centre to the quarter's centre.
  camera.orthographic = false;
  // The rect is in fractions of the screen. Its centre is at 0.5 + 0.25 = 0.75 of each side: 960
  // of 1280 and 540 of 720.
  camera.rect = {0.5f, 0.5f, 0.5f, 0.5f};
  s = camera.WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(s.x, 960, 0.05f);
  EXPECT_NEAR(s.y, 540, 0.05f);
}

TEST_F(CameraTest, SceneCameraIsTheHighestEnabledFullScreenOne) {
  EXPECT_EQ(Camera::SceneCamera(), nullptr);
  Camera& a = AddCamera();
  Camera& b = AddCamera();
  Camera& minimap = AddCamera();
  // A camera that covers only part of the screen is passed over, even with the greatest depth of
  // the three.
  minimap.rect = {0.7f, 0.7f, 0.3f, 0.3f};
  minimap.depth = 10;
  b.depth = 1;
  EXPECT_EQ(Camera::SceneCamera(), &b);
  b.depth = 0;
  EXPECT_EQ(Camera::SceneCamera(), &b) << "a tie goes to the camera enabled last";
  // Switching it off and on makes it the one enabled last, so it now wins the tie at depth 0.
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_EQ(Camera::SceneCamera(), &a);
  a.gameObject().SetActive(false);
  EXPECT_EQ(Camera::SceneCamera(), &b);
}

TEST_F(CameraTest, MainCameraIsFoundByItsTag) {
  AddCamera();
  // An untagged camera does not count, even when it is the only one.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& tagged = AddCamera();
  tagged.gameObject().tag = Camera::kMainCameraTag;
  EXPECT_EQ(Camera::main(), &tagged);
  Destroy(tagged.gameObject());
  // The frame lets the destruction take effect before the tag is looked up again.
  Frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
}
}  // namespace
