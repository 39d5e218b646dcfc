// The mission guide's arithmetic: the lap race place, the turn of the arrow
// to the next gate, and the texts the HUD line reads.
#include <gtest/gtest.h>

#include <cmath>

#include "match/MissionGuide.h"

namespace {
using Standing = MissionGuide::Standing;

TEST(MissionGuideTest, APlaceCountsTheRivalsWithFewerCrossingsToGoOrFurtherRound) {
  struct Case {
    Standing player;
    std::vector<Standing> rivals;
    int place;
  } cases[] = {
      {{3, 0.1f}, {}, 1},
      {{3, 0.5f}, {{2, 0.1f}, {2, 0.9f}}, 3},  // the rivals' head start of a lap
      {{2, 0.5f}, {{2, 0.4f}, {2, 0.6f}}, 2},  // the same lap: who is further round
      {{1, 0.9f}, {{0, 0.0f}, {2, 0.9f}}, 2},  // a finished rival is ahead of everyone
      {{2, 0.5f}, {{2, 0.5f}}, 1},             // level pegging: the player keeps the place
  };
  for (const Case& c : cases) EXPECT_EQ(MissionGuide::PlaceOf(c.player, c.rivals), c.place);
}

TEST(MissionGuideTest, TheGateArrowTurnsClockwiseForAGateToTheRight) {
  struct Case {
    Vector3 forward, to;
    float degrees;
  } cases[] = {
      {{0, 0, 1}, {0, 0, 10}, 0},      // dead ahead: up the screen
      {{0, 0, 1}, {10, 0, 0}, -90},    // to the right: clockwise
      {{0, 0, 1}, {-10, 0, 0}, 90},    // to the left
      {{1, 0, 0}, {0, 5, 10}, 90},     // the car faces +x; +z is on its left, height ignored
      {{0, 0, 1}, {0, 0, -10}, 180},   // behind
  };
  for (const Case& c : cases) {
    float angle = MissionGuide::ArrowAngle({0, 0, 0}, c.forward, c.to);
    if (c.degrees == 180) angle = std::abs(angle);  // either way round
    EXPECT_NEAR(angle, c.degrees, 1e-3f) << c.to.x << " " << c.to.z;
  }
}

TEST(MissionGuideTest, TheLineSaysWhatIsLeft) {
  EXPECT_EQ(MissionGuide::SurviveText(45.8f), "SURVIVE 0:45");
  EXPECT_EQ(MissionGuide::SurviveText(60.0f), "SURVIVE 1:00");
  EXPECT_EQ(MissionGuide::SurviveText(-0.5f), "SURVIVE 0:00");
  EXPECT_EQ(MissionGuide::LapText(2, 3, 1, 3), "LAP 2/3   PLACE 1/3");
  EXPECT_EQ(MissionGuide::GatesText(3, 8), "GATES 3/8");
  EXPECT_EQ(MissionGuide::CarsText(2), "CARS TO DESTROY 2");
}
}  // namespace
