// The chase camera: follows its car from behind, switches its camera with
// its own enable switch, and can be retargeted.
#include <gtest/gtest.h>

#include <cmath>

#include "RuntimeFixture.h"
#include "VectorExpect.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/core/Mathf.h"
#include "platform/vehicle/ChaseCamera.h"

namespace {
// Runs a chase camera beside a Camera on one object and checks where it stands as its car moves,
// changes or disappears. SetTarget puts the camera in place at once, while later car movement is
// followed gradually as frames run. SetUp builds a new pair for each fixture test and leaves it
// without a target. The field of view test needs no scene, as it calls a static function.
class ChaseCameraTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    GameObject& object = GameObject::Create("Main Camera");
    camera = &object.AddComponent<Camera>();
    chase = &object.AddComponent<ChaseCamera>();
  }
  Camera* camera = nullptr;
  ChaseCamera* chase = nullptr;
};

TEST_F(ChaseCameraTest, SitsBehindAndAboveTheCarAndLooksAtIt) {
  EXPECT_EQ(ChaseCamera::instance.get(), chase);
  EXPECT_EQ(chase->target(), nullptr);
  GameObject& car = GameObject::Create("Car");
  car.transform().SetPosition({10, 0, 5});
  car.transform().SetEulerAngles({0, 90, 0});  // facing +X
  chase->SetTarget(car);
  EXPECT_EQ(chase->target(), &car.transform());
  const Vector3 at = chase->transform().position();
  // The car's forward is +X after the 90 degree yaw, so behind it means a smaller x with z
  // unchanged. No frame has run since SetTarget, which shows that the placing is immediate.
  EXPECT_NEAR(at.x, 10 - chase->distance, 0.01f);
  EXPECT_NEAR(at.y, chase->height, 0.01f);
  EXPECT_NEAR(at.z, 5, 0.01f);
  // A dot product above 0.9 allows about 25 degrees off the car's heading, room for the downward
  // look from above.
  EXPECT_GT(Vector3::Dot(chase->transform().forward(), Vector3::right()), 0.9f);
}

TEST_F(ChaseCameraTest, FollowsAMovingCarSmoothly) {
  GameObject& car = GameObject::Create("Car");
  chase->SetTarget(car);
  // Moved after SetTarget, so the camera starts at z = -distance and has 20 metres to make up.
  car.transform().SetPosition({0, 0, 20});
  Frames(1);
  const float firstFrame = chase->transform().position().z;
  EXPECT_GT(firstFrame, -chase->distance) << "moves towards its place";
  EXPECT_LT(firstFrame, 20 - chase->distance - 1.0f) << "but not all at once";
  Frames(120);
  EXPECT_NEAR(chase->transform().position().z, 20 - chase->distance, 0.05f);
}

TEST_F(ChaseCameraTest, ItsEnableSwitchTurnsTheCameraOffAndOn) {
  GameObject& car = GameObject::Create("Car");
  chase->SetTarget(car);
  chase->SetEnabled(false);
  EXPECT_FALSE(camera->enabled());
  // Read after switching off, so that any later movement would come from the ten frames below.
  const Vector3 before = chase->transform().position();
  car.transform().SetPosition({0, 0, 30});
  Frames(10);
  ExpectNear(chase->transform().position(), before);  // a switched-off chase camera stays put
  chase->SetEnabled(true);
  EXPECT_TRUE(camera->enabled());
  Frames(10);
  EXPECT_GT(chase->transform().position().z, before.z + 5.0f);
}

TEST_F(ChaseCameraTest, ARetargetedCameraFollowsTheNewCar) {
  GameObject& first = GameObject::Create("First");
  GameObject& second = GameObject::Create("Second");
  second.transform().SetPosition({50, 0, 0});
  chase->SetTarget(first);
  chase->SetTarget(second);
  EXPECT_EQ(chase->target(), &second.transform());
  // The second SetTarget also jumps without a frame. The new car faces +Z, so the distance behind
  // it lies along z and x matches exactly.
  EXPECT_NEAR(chase->transform().position().x, 50, 0.01f);
  Destroy(second);
  Frames(2);
  EXPECT_EQ(chase->target(), nullptr) << "a destroyed car is no longer followed";
}

TEST(ChaseCameraViewTest, ANarrowScreenWidensTheViewToShowAsMuchAcrossAsA16By9One) {
  const auto across = [](float fov, float aspect) {  // the horizontal field of view, degrees
    // Goes through the tangent of the half angle, since angles don't scale with aspect: 60 degrees
    // upright at 16:9 gives tan 30 x 1.778 = 1.026, about 91.5 degrees across.
    return 2.0f * std::atan(std::tan(fov * 0.5f * Mathf::Deg2Rad) * aspect) * Mathf::Rad2Deg;
  };
  EXPECT_FLOAT_EQ(ChaseCamera::FieldOfViewFor(60, 16.0f / 9.0f), 60);
  EXPECT_FLOAT_EQ(ChaseCamera::FieldOfViewFor(60, 21.0f / 9.0f), 60) << "wider screens keep theirs";
  // At 4:3 the upright angle has to grow to about 75 degrees to keep those 91.5 across.
  EXPECT_NEAR(across(ChaseCamera::FieldOfViewFor(60, 4.0f / 3.0f), 4.0f / 3.0f), across(60, 16.0f / 9.0f), 0.01f);
  const float upright = ChaseCamera::FieldOfViewFor(60, 720.0f / 1280.0f);
  // Matching 16:9 here would take about 122 degrees upright, so the limit applies.
  EXPECT_FLOAT_EQ(upright, ChaseCamera::kMaxFieldOfView) << "an upright phone: as wide as it goes";
  // The limit still has to leave at least 1.6 times the width of an unwidened view, about 58
  // degrees against 36.
  EXPECT_GT(across(upright, 720.0f / 1280.0f), 2 * across(60, 720.0f / 1280.0f) * 0.8f);
}
}  // namespace
