// The built-in driver's mission plan: it aims a little ahead along the
// route in its driving order, slows into the bends, and in a destroy mission
// goes for an enemy car close by.
#include <gtest/gtest.h>

#include "vehicles/MissionDriver.h"

namespace {
// A square route run anticlockwise seen from above: up the left side first.
const std::vector<Vector3> kRoute = {{-50, 0, 60}, {50, 0, 60}, {50, 0, -60}, {-50, 0, -60}};

TEST(MissionDriverTest, ThePlanFollowsTheRouteSlowsForBendsAndGoesForCloseEnemies) {
  struct Case {
    const char* name;
    MissionView view;
    Vector3 target;
    float speed;
  };
  const Case cases[] = {
      {"on a straight", {.car = {-50, 0, 0}, .carForward = {0, 0, 1}, .route = kRoute}, {-50, 0, 16}, 95.0f},
      {"off the line, aiming back onto it", {.car = {-44, 0, 0}, .carForward = {0, 0, 1}, .route = kRoute},
       {-50, 0, 16}, 95.0f},
      {"round a corner", {.car = {-50, 0, 52}, .carForward = {0, 0, 1}, .route = kRoute}, {-42, 0, 60}, 45.0f},
      {"past the last corner, on to the first", {.car = {-50, 0, -58}, .carForward = {0, 0, 1}, .route = kRoute},
       {-50, 0, -42}, 95.0f},
      {"an enemy close by in a destroy mission",
       {.car = {-50, 0, 0}, .carForward = {0, 0, 1}, .route = kRoute, .enemies = {{-48, 0, 30}, {0, 0, 5}}, .hunting = true},
       {-48, 0, 30}, 95.0f},
      {"the same enemy in a survival mission",
       {.car = {-50, 0, 0}, .carForward = {0, 0, 1}, .route = kRoute, .enemies = {{-48, 0, 30}}}, {-50, 0, 16}, 95.0f},
      {"an enemy out of reach", {.car = {-50, 0, 0}, .carForward = {0, 0, 1}, .route = kRoute, .enemies = {{50, 0, 0}}, .hunting = true},
       {-50, 0, 16}, 95.0f},
      {"no route: straight ahead", {.car = {0, 0, 0}, .carForward = {1, 0, 0}}, {16, 0, 0}, 95.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MissionPlan plan = PlanMission(c.view);
    EXPECT_LT(Vector3::Distance(plan.target, c.target), 0.01f)
        << plan.target.x << ", " << plan.target.y << ", " << plan.target.z;
    EXPECT_FLOAT_EQ(plan.speed, c.speed);
  }
}
}  // namespace
