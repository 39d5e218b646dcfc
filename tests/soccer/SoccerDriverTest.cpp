// The built-in driver's soccer plan: through the ball when lined up behind
// it, round it when in front, and a kick only when a held ball points at the
// goal from close enough; the AI cars' plan against a carrier of the magnet
// ball: the keeper on the carrier's line, the others meeting it.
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

// The rivals defend the goal far up +Z; the other side's carrier holds the
// ball at the centre spot.
RivalView Rival(Vector3 car, bool keeper, bool held = true) {
  return {.car = car,
          .carForward = Vector3::back(),
          .ball = {0, 1.5f, 0},
          .attackGoal = {0, 2, -60},
          .ownGoal = {0, 2, 60},
          .nearestOther = {0, 0, -30},
          .ballHeldByOther = held,
          .magnetBall = true,
          .keeper = keeper};
}

TEST(SoccerDriverTest, AgainstACarrierTheKeeperStandsOnItsLineAndTheOthersMeetIt) {
  struct Case {
    const char* what;
    RivalView view;
    float targetZ;  // where along the pitch the car heads, within 1.5 m
    bool hold;
  };
  const Case cases[] = {
      {"keeper off the line heads halfway to its goal", Rival({-15, 0, 35}, true), 30, false},
      {"keeper at its place stops", Rival({1, 0, 31}, true), 30, true},
      {"keeper crossing the line nearer its goal stops", Rival({0.5f, 0, 42}, true), 30, true},
      {"keeper beside the line is not on it", Rival({6, 0, 42}, true), 30, false},
      {"another car meets the carrier ahead of the ball", Rival({0, 0, 20}, false), 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RivalPlan plan = PlanRival(c.view);
    EXPECT_NEAR(plan.target.z, c.targetZ, 1.5f);
    EXPECT_NEAR(plan.target.x, 0.0f, 1.5f) << "on the line from the ball to the goal";
    EXPECT_EQ(plan.hold, c.hold);
  }
}

TEST(SoccerDriverTest, AKeeperWithNobodyComingPlaysTheBall) {
  const RivalPlan plan = PlanRival(Rival({0, 0, 20}, true, false));
  EXPECT_FALSE(plan.hold);
  EXPECT_LT(plan.target.z, 1.5f) << "at the ball, towards the goal it attacks";
}
}  // namespace
