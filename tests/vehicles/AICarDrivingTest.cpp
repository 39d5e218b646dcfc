// The AI car driving on its wheels: round a waypoint loop, chasing a target,
// at speed without spinning, and backing out when wedged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "AICarFixture.h"
#include "platform/core/Time.h"

namespace {
class AICarDrivingTest : public AICarFixture {};

TEST_F(AICarDrivingTest, Explore) {
  Floor(150);
  BuildNavMesh();
  PlayerTarget({0, 0, 0});
  Loop({{60, 0, 60}, {-60, 0, 60}, {-60, 0, -60}, {60, 0, -60}});
  TavikSmartAICar& car = Car({0, 0.2f, -60}, 90);
  for (int s = 0; s < 60; ++s) {
    Steps(50);
    Vector3 p = car.transform().position();
    std::printf("t=%d pos=(%.1f %.1f %.1f) speed=%.1f gear=%d wp=%d lap=%d steer=%.2f motor=%.2f brake=%.2f rev=%d roll=%.0f\n", s + 1, p.x, p.y, p.z, car.speed,
                car.currentGear, car.currentWaypoint, car.lap, car.steerInputValue(), car.motorInputValue(),
                car.brakeInputValue(), car.isReversing(), car.transform().eulerAngles().z);
  }
}
}  // namespace
