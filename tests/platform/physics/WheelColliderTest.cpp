#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/WheelCollider.h"

namespace {

// A 1200 kg test car: a 1.8 × 0.5 × 4 m body whose wheels (radius 0.35,
// suspension 0.3) sit at the corners of a 1.6 × 2.6 m rectangle.
struct TestCar {
  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right

  Vector3 position() const { return root->transform().position(); }
  float forwardSpeed() const { return Vector3::Dot(body->velocity(), root->transform().forward()); }
  void Drive(float motor, float brake, float steer) {
    for (int i = 0; i < 4; ++i) {
      wheels[i]->motorTorque = i >= 2 ? motor : 0.0f;
      wheels[i]->brakeTorque = brake;
      wheels[i]->steerAngle = i < 2 ? steer : 0.0f;
    }
  }
};

TestCar MakeCar(Vector3 position) {
  TestCar car;
  car.root = &GameObject::Create("Car");
  car.root->transform().SetPosition(position);
  car.body = &car.root->AddComponent<Rigidbody>(RigidbodyDef{.mass = 1200, .angularDrag = 0.05f});
  car.root->AddComponent<BoxCollider>(BoxColliderDef{.center = {0, 0.35f, 0}, .size = {1.8f, 0.5f, 4}});
  car.body->SetCenterOfMass({0, 0.1f, 0});
  const Vector3 corners[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
  for (int i = 0; i < 4; ++i) {
    GameObject& w = GameObject::Create("Wheel" + std::to_string(i), &car.root->transform());
    w.transform().SetLocalPosition(corners[i]);
    car.wheels[i] = &w.AddComponent<WheelCollider>();
    car.wheels[i]->radius = 0.35f;
    car.wheels[i]->suspensionDistance = 0.3f;
  }
  return car;
}

class WheelColliderTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Ground(500);
    car = MakeCar({0, 0.55f, 0});
  }
  /// At rest the suspension tops are 0.5 above the ground: travel 0.15 plus the radius.
  static constexpr float kRestHeight = 0.5f;
  TestCar car;
};

/// Runs `steps` game steps, calling `each` after every one.
template <class F>
void StepsWith(int steps, F&& each) {
  for (int i = 0; i < steps; ++i) {
    Runtime::Get().Frame(0.02);
    each();
  }
}

TEST_F(WheelColliderTest, SettlesAtItsRestHeightWithoutBouncing) {
  // Let go 5 cm above its rest height.
  float highestAfterSettling = 0.0f;
  bool settled = false, alwaysGrounded = true;
  StepsWith(150, [&] {
    const float y = car.position().y;
    settled = settled || y < kRestHeight + 0.005f;
    if (settled) highestAfterSettling = std::max(highestAfterSettling, y);
    for (auto* w : car.wheels) alwaysGrounded = alwaysGrounded && w->isGrounded();
  });
  EXPECT_TRUE(alwaysGrounded);
  EXPECT_LT(highestAfterSettling, kRestHeight + 0.005f);
  EXPECT_NEAR(car.position().y, kRestHeight, 0.003f);
  EXPECT_LT(car.body->velocity().magnitude(), 0.01f);
  // Each wheel carries a quarter of the car.
  for (auto* w : car.wheels) {
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, 1200 * 9.81f / 4, 30.0f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    Vector3 position;
    Quaternion rotation;
    w->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, 0.35f, 0.005f);  // the wheel's centre, a radius above the ground
  }
}

TEST_F(WheelColliderTest, AcceleratesStraightUnderMotorTorque) {
  Steps(50);
  car.Drive(600, 0, 0);
  Steps(150);
  EXPECT_GT(car.forwardSpeed(), 6.0f);
  EXPECT_GT(car.position().z, 8.0f);
  EXPECT_NEAR(car.position().x, 0.0f, 0.05f);
  EXPECT_NEAR(car.root->transform().eulerAngles().y, 0.0f, 0.5f);
  // The driven wheels roll a little faster than the car moves.
  const float surface = car.wheels[2]->rpm() * 2 * 3.14159265f / 60 * car.wheels[2]->radius;
  EXPECT_GT(surface, car.forwardSpeed());
  EXPECT_LT(surface, car.forwardSpeed() * 1.25f);
  // Undriven wheels roll freely.
  WheelHit front;
  ASSERT_TRUE(car.wheels[0]->GetGroundHit(front));
  EXPECT_LT(std::fabs(front.forwardSlip), 0.02f);
  EXPECT_LT(std::fabs(front.sidewaysSlip), 0.01f);

  // Reverse torque drives it backwards from rest.
  car.Drive(0, 3000, 0);
  Steps(150);
  car.Drive(-600, 0, 0);
  Steps(100);
  EXPECT_LT(car.forwardSpeed(), -3.0f);
}

TEST_F(WheelColliderTest, StopsUnderBrakeTorqueWithoutRollingBack) {
  Steps(50);
  car.Drive(800, 0, 0);
  Steps(200);
  ASSERT_GT(car.forwardSpeed(), 10.0f);
  car.Drive(0, 1500, 0);
  float slowest = 1e9f;
  StepsWith(200, [&] { slowest = std::min(slowest, car.forwardSpeed()); });
  EXPECT_LT(std::fabs(car.forwardSpeed()), 0.05f);
  EXPECT_GT(slowest, -0.05f);
  EXPECT_NEAR(car.position().x, 0.0f, 0.1f);
}

TEST_F(WheelColliderTest, TurnsWithTheSteerAngle) {
  // At walking pace the tyres barely slip: it turns on a circle set by the
  // wheelbase and the steer angle.
  auto holdSpeed = [this](float steer) { car.Drive(car.forwardSpeed() < 5.0f ? 600.0f : 0.0f, 0, steer); };
  Steps(50);
  StepsWith(150, [&] { holdSpeed(0); });
  ASSERT_NEAR(car.forwardSpeed(), 5.0f, 0.2f);
  for (float steer : {15.0f, -15.0f}) {
    StepsWith(50, [&] { holdSpeed(0); });  // straight again first
    const float yawBefore = car.root->transform().eulerAngles().y;
    StepsWith(50, [&] { holdSpeed(steer); });
    float turned = car.root->transform().eulerAngles().y - yawBefore;
    if (turned > 180) turned -= 360;
    if (turned < -180) turned += 360;
    // 5 m/s for 1 s on a radius of 2.6 / tan(15°) = 9.7 m: about 30 degrees, less while the wheels turn in.
    EXPECT_NEAR(turned, steer > 0 ? 27.0f : -27.0f, 6.0f) << steer;
  }
}

TEST_F(WheelColliderTest, ReportsSidewaysSlipWhenItSkidsInAHardTurn) {
  Steps(50);
  car.Drive(900, 0, 0);
  StepsWith(250, [&] {});
  ASSERT_GT(car.forwardSpeed(), 12.0f);
  float gentle = 0.0f, hard = 0.0f;
  StepsWith(10, [&] {
    car.Drive(0, 0, 2);
    WheelHit hit;
    car.wheels[0]->GetGroundHit(hit);
    gentle = std::max(gentle, std::fabs(hit.sidewaysSlip));
  });
  StepsWith(25, [&] {
    car.Drive(0, 0, 35);
    for (auto* w : car.wheels) {
      WheelHit hit;
      w->GetGroundHit(hit);
      hard = std::max(hard, std::fabs(hit.sidewaysSlip));
    }
  });
  EXPECT_LT(gentle, 0.1f);
  EXPECT_GT(hard, 0.25f);
}

TEST_F(WheelColliderTest, InTheAirAWheelHangsAndSpinsFree) {
  car.root->transform().SetPosition({0, 20, 0});
  car.Drive(100, 0, 0);
  Steps(5);
  for (auto* w : car.wheels) {
    EXPECT_FALSE(w->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(w->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.sidewaysSlip, 0.0f);
    Vector3 position;
    Quaternion rotation;
    w->GetWorldPose(position, rotation);
    EXPECT_NEAR(car.position().y - position.y, 0.3f, 1e-3f);  // fully extended
  }
  EXPECT_GT(car.wheels[2]->rpm(), 10.0f);
  EXPECT_EQ(car.wheels[0]->rpm(), 0.0f);
}

TEST(WheelFrictionCurveTest, RisesToTheExtremumThenFallsToTheAsymptote) {
  const WheelFrictionCurve curve{.extremumSlip = 0.4f, .extremumValue = 1.0f, .asymptoteSlip = 0.8f,
                                 .asymptoteValue = 0.75f, .stiffness = 2.0f};
  struct Case {
    float slip, value;
  } cases[] = {{0.0f, 0.0f}, {0.2f, 1.5f}, {0.4f, 2.0f}, {-0.4f, 2.0f}, {0.6f, 1.75f}, {0.8f, 1.5f}, {5.0f, 1.5f}};
  for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.slip), c.value, 1e-5f) << c.slip;
}

}  // namespace
