// The follower, the smooth look-at and the orbit camera.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "VectorExpect.h"
#include "platform/anim/Follower.h"
#include "platform/anim/OrbitCamera.h"
#include "platform/anim/SmoothLookAt.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

// Moves and turns its object every frame, as a driven car would.
class Driver : public Component {
 public:
  Vector3 velocity{3, 0, 5};
  float turnRate = 45.0f;  // degrees per second
  void Update() override {
    // The step is in world axes, so the turn that follows does not bend the path: the object
    // drifts straight along velocity while its heading changes.
    transform().Translate(velocity * Time::deltaTime(), Space::World);
    transform().Rotate({0, turnRate * Time::deltaTime(), 0});
  }
};

using CameraHelpersTest = RuntimeFixture;

TEST_F(CameraHelpersTest, FollowerKeepsItsOffsetWhileTheTargetMovesAndTurns) {
  GameObject& car = GameObject::Create("Car");
  car.AddComponent<Driver>();
  GameObject& other = GameObject::Create("Other");
  other.transform().SetPosition({50, 0, 50});
  GameObject& view = GameObject::Create("View");
  view.transform().SetEulerAngles({90, 0, 0});
  Follower& follower = view.AddComponent<Follower>();
  follower.offset = {0, 7.5f, -2};
  follower.SetTarget(car);

  // The car turns as it drives, yet the expected point is its position plus the offset in world
  // axes, so an offset turned with the car would fail here. Checking after each frame also catches
  // a follower that lags one move behind.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    ExpectNear(view.transform().position(), car.transform().position() + follower.offset);
  }
  ExpectNear(view.transform().eulerAngles(), {90, 0, 0}, 1e-2f);  // the follower never turns its object

  follower.SetTarget(other);
  Frames(1);
  // The new target's (50, 0, 50) plus the offset (0, 7.5, -2).
  ExpectNear(view.transform().position(), Vector3(50, 7.5f, 48));

  follower.SetEnabled(false);
  // A follower still at work would pull the view to (0, 7.5, -2), so this move makes any following
  // visible, both while it is disabled and after the target is destroyed.
  other.transform().SetPosition({0, 0, 0});
  Frames(5);
  ExpectNear(view.transform().position(), Vector3(50, 7.5f, 48));

  Destroy(other);
  follower.SetEnabled(true);
  Frames(2);  // a destroyed target leaves the object where it is
  ExpectNear(view.transform().position(), Vector3(50, 7.5f, 48));
}

TEST_F(CameraHelpersTest, SmoothLookAtConvergesOnAMovingTarget) {
  GameObject& ball = GameObject::Create("Ball");
  ball.transform().SetPosition({20, 0, 0});  // 90 degrees to the camera's right
  Driver& rolling = ball.AddComponent<Driver>();
  rolling.velocity = {0, 0, 2};
  GameObject& camera = GameObject::Create("Camera");
  camera.transform().SetPosition({0, 5, 0});
  SmoothLookAt& look = camera.AddComponent<SmoothLookAt>();
  look.damping = 3.0f;
  look.SetTarget(ball);

  // Reads both transforms afresh on each call. The angle includes pitch, as the camera stands 5
  // above the ball.
  auto offAngle = [&] {
    return Vector3::Angle(camera.transform().forward(), ball.transform().position() - camera.transform().position());
  };
  Frames(1);
  float previous = offAngle();
  EXPECT_GT(previous, 45.0f);  // damped: it does not snap
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    EXPECT_LT(offAngle(), previous);
    previous = offAngle();
  }
  Frames(60);
  // At 2 units a second and some 20 units away, the ball swings the line of sight by under 6
  // degrees a second, which keeps a small gap open until it stops.
  EXPECT_LT(offAngle(), 3.0f);  // a moving target is trailed by a small, steady lag
  rolling.velocity = Vector3::zero();
  Frames(60);
  EXPECT_LT(offAngle(), 0.1f);

  look.SetEnabled(false);
  Quaternion held = camera.transform().rotation();
  ball.transform().SetPosition({-20, 0, 0});
  Frames(10);
  EXPECT_EQ(camera.transform().rotation(), held);
}

TEST_F(CameraHelpersTest, OrbitCameraCirclesItsCentreLookingAtIt) {
  GameObject& camera = GameObject::Create("GarageCamera");
  OrbitCamera& orbit = camera.AddComponent<OrbitCamera>();
  orbit.center = {10, 1, -4};
  orbit.distance = 6.0f;
  orbit.height = 2.0f;
  orbit.speed = 30.0f;

  struct Case {
    int frames;          // of 0.1 s
    float expectedAngle;  // degrees round the centre after them
  };
  const Case cases[] = {{10, 30.0f}, {20, 90.0f}, {90, 0.0f}};  // cumulative: 1 s, 3 s, 12 s
  for (const Case& c : cases) {
    Frames(c.frames, 0.1);
    SCOPED_TRACE(c.expectedAngle);
    // 12 s at 30 degrees a second is a full 360, which the wrapped difference accepts as 0 whether
    // or not the angle itself is wrapped.
    EXPECT_NEAR(Mathf::DeltaAngle(orbit.angle, c.expectedAngle), 0.0f, 0.05f);
    Vector3 p = camera.transform().position();
    // Leaves out the height, so the length is the horizontal radius 6 and not the straight
    // distance to the centre, sqrt(36 + 4) or about 6.3.
    Vector3 flat{p.x - orbit.center.x, 0, p.z - orbit.center.z};
    EXPECT_NEAR(flat.magnitude(), 6.0f, 1e-3f);
    EXPECT_NEAR(p.y, 3.0f, 1e-4f);
    EXPECT_LT(Vector3::Angle(camera.transform().forward(), orbit.center - p), 0.05f);
  }

  orbit.SetEnabled(false);
  Vector3 parked = camera.transform().position();
  Frames(10, 0.1);
  EXPECT_EQ(camera.transform().position(), parked);
}

}  // namespace
