/*
 * Runs a camera zoom through time and checks its rate, its lower limit and its return to the wide
 * angle when enabled again.
 */
#include "presentation/FieldOfViewWithTime.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"

namespace {
class FieldOfViewWithTimeTest : public RuntimeFixture {};

TEST_F(FieldOfViewWithTimeTest, NarrowsAtFifteenDegreesASecondDownToFortyAndRestartsWhenReEnabled) {
  GameObject& o = GameObject::Create("Intro");
  Camera& camera = o.AddComponent<Camera>();
  FieldOfViewWithTime& zoom = o.AddComponent<FieldOfViewWithTime>();
  zoom.camera = camera;
  zoom.StartFielOfView = 70.0f;
  // Switching off and on applies the 70 that was set after the component was added.
  zoom.SetEnabled(false);
  zoom.SetEnabled(true);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 70.0f);
  Frames(60);  // one second
  EXPECT_NEAR(camera.fieldOfView, 55.0f, 0.5f);
  // Three more seconds at 15 would give 55 − 45 = 10, so the limit of 40 must hold.
  Frames(180);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 40.0f);
  Frames(60);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 40.0f) << "never widens again";
  zoom.SetEnabled(false);
  zoom.SetEnabled(true);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 70.0f);
}
}  // namespace
