/*
 * Checks a pendulum that swings about Z by sin(time / period) × angle and hangs still when the
 * period is zero or less.
 */
#include "presentation/Rotator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"

namespace {
class RotatorTest : public RuntimeFixture {};

float SwingAngle(const GameObject& o) {
  // The local rotation as a signed angle about Z.
  const Vector3 up = o.transform().localRotation() * Vector3::up();
  // Turning up by a about Z gives x = −sin a and y = cos a, so this returns a with its sign.
  return std::atan2(-up.x, up.y) / Mathf::Deg2Rad;
}

TEST_F(RotatorTest, SwingsAsTheSineOfTimeOverThePeriod) {
  GameObject& o = GameObject::Create("Pendulum");
  Rotator& r = o.AddComponent<Rotator>();
  r._Angle = 30.0f;
  r._Period = 0.5f;
  Frames(30);  // half a second
  // sin(1) ≈ 0.84, so the expected swing is about 25.2 degrees.
  EXPECT_NEAR(SwingAngle(o), std::sin(0.5f / 0.5f) * 30.0f, 0.5f);
}

TEST_F(RotatorTest, APeriodOfZeroOrLessGivesNoSwingInsteadOfNaN) {
  // Time over zero is infinity, whose sine is NaN.
  for (float period : {0.0f, -1.0f}) {
    GameObject& o = GameObject::Create("Pendulum");
    Rotator& r = o.AddComponent<Rotator>();
    r._Angle = 45.0f;
    r._Period = period;
    Frames(20);
    const Quaternion q = o.transform().localRotation();
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w)) << "period " << period;
    EXPECT_NEAR(SwingAngle(o), 0.0f, 1e-3f) << "period " << period;
  }
}
}  // namespace
