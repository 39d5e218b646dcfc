#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, BallFallsAndRestsOnTheGround) {
  Ground();
  GameObject& ball = Ball("Ball", {0, 3, 0});
  auto& body = *ball.GetComponent<Rigidbody>();
  Steps(10);
  EXPECT_LT(ball.transform().position().y, 3.0f);
  EXPECT_LT(body.velocity().y, -1.0f);
  Steps(150);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(body.velocity().magnitude(), 0.05f);
}

}  // namespace
