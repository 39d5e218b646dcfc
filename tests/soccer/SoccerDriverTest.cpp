// The built-in driver's soccer plan: through the ball when lined up behind
// it, round it when in front, and a kick only when a held ball points at the
// goal from close enough.
#include "soccer/SoccerDriver.h"

#include <gtest/gtest.h>

#include "VectorExpect.h"

namespace {
// The goal far up +Z, the ball at the centre spot.
SoccerView View(Vector3 car, Vector3 forward = Vector3::forward(), bool holds = false) {
  return {.car = car, .carForward = forward, .ball = {0, 1.5f, 0}, .goal = {0, 2, 60}, .holdsBall = holds};
}

TEST(SoccerDriverTest, LinedUpBehindTheBallItDrivesThrough) {
  const SoccerPlan plan = PlanSoccer(View({0, 0, -15}));
  EXPECT_GT(plan.target.z, 1.5f) << "aims past the ball, towards the goal";
  EXPECT_NEAR(plan.target.x, 0.0f, 1e-3f);
  EXPECT_FALSE(plan.kick);
}

TEST(SoccerDriverTest, InFrontOfTheBallItSwingsRoundOnItsOwnSide) {
  for (float side : {-1.0f, 1.0f}) {
    const SoccerPlan plan = PlanSoccer(View({side * 5, 0, 10}));
    EXPECT_LT(plan.target.z, 0.0f) << "behind the ball";
    EXPECT_GT(plan.target.x * side, 3.0f) << "on the car's side, not through the ball";
  }
}

TEST(SoccerDriverTest, AHeldBallIsKickedOnlyWhenPointingAtTheGoalFromCloseEnough) {
  struct Case {
    const char* what;
    Vector3 car;
    Vector3 forward;
    bool kick;
  };
  const Case cases[] = {
      {"close and pointing", {0, 0, 25}, Vector3::forward(), true},
      {"too far", {0, 0, -10}, Vector3::forward(), false},
      {"close but turned away", {0, 0, 25}, Vector3::right(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SoccerPlan plan = PlanSoccer(View(c.car, c.forward, true));
    EXPECT_EQ(plan.kick, c.kick);
    ExpectNear(plan.target, {0, 2, 60}, 1e-3f, "carries the ball to the goal");
  }
}
}  // namespace
