#include "presentation/SnowController.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "VectorExpect.h"

namespace {
class SnowControllerTest : public RuntimeFixture {};

TEST_F(SnowControllerTest, TheEmitterRidesAboveTheCameraTurnedToItsHeading) {
  GameObject& view = GameObject::Create("Camera");
  view.transform().SetPosition({10, 2, 5});
  view.transform().SetEulerAngles({20, 90, 0});
  SnowController& snow = GameObject::Create("Weather").AddComponent<SnowController>();
  snow.Camera = view.AddComponent<Camera>();
  GameObject& rain = GameObject::Create("Rain");
  snow.RainFallParticleSystem = rain;
  Frames(2);  // the second frame offsets along the heading the first one set
  // 25 up, and 7 back along the camera's heading (+X here).
  ExpectNear(rain.transform().position(), {3, 27, 5});
  EXPECT_NEAR(rain.transform().eulerAngles().y, 90.0f, 1e-2f);
  EXPECT_NEAR(rain.transform().eulerAngles().x, 0.0f, 1e-2f);
}
}  // namespace
