// The AI must really drive: a seeded headless free-drive match of two
// minutes in a walled arena with ramps and crates, six AI cars chasing the
// ball or the player's car (driven by the built-in driver). Each car is
// tracked frame by frame: it never stands still for long, never leaves the
// world, and covers real distance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "AICarFixture.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vehicle/CarAutopilot.h"
#include "platform/vehicle/CarController.h"
#include "scenes/PlayerCars.h"

namespace {
constexpr float kHalfSize = 80.0f;
// Standing still this many seconds in a row is being stuck; a car that stops
// against something and gets away sooner (its own stuck handling reacts in
// 1.6 s when it cannot move at all) is not.
constexpr int kStuckAfter = 3;

struct Track {
  TavikSmartAICar* car;
  Vector3 last;
  Vector3 secondAgo;       // where it was at the start of the current second
  float distance = 0;      // metres driven over the ground
  int stillRun = 0;        // seconds in a row in which it moved less than a metre
  float stillSeconds = 0;  // all such seconds
  float stuckSeconds = 0;  // those in runs of kStuckAfter or more
  bool fellThrough = false;
  bool nonFinite = false;
};

class AIFreeDriveTest : public AICarFixture {
 protected:
  /// A free-drive arena: floor, walls with their corners filled in at 45
  /// degrees and fences above them, ramps sunk into the floor, crates.
  static void Arena() {
    Floor(kHalfSize);
    const float length = 2 * kHalfSize + 2;
    auto wall = [](Vector3 centre, Vector3 size, float yaw) {
      GameObject& w = Wall({centre.x, 7.5f, centre.z}, {size.x, 15, size.z});
      w.transform().SetEulerAngles({0, yaw, 0});
    };
    wall({0, 0, kHalfSize}, {length, 0, 1}, 0);
    wall({0, 0, -kHalfSize}, {length, 0, 1}, 0);
    wall({kHalfSize, 0, 0}, {length, 0, 1}, 90);
    wall({-kHalfSize, 0, 0}, {length, 0, 1}, 90);
    for (float x : {-kHalfSize, kHalfSize})
      for (float z : {-kHalfSize, kHalfSize}) wall({x, 0, z}, {17, 0, 17}, 45);
    auto solid = [](Vector3 position, Vector3 size, Vector3 euler) {
      GameObject& s = Wall(position, size);
      s.transform().SetEulerAngles(euler);
    };
    solid({30, -0.1f, -20}, {8, 3, 14}, {-10, 0, 0});
    solid({-35, -0.1f, 20}, {8, 3, 14}, {-10, 90, 0});
    solid({-20, 0.75f, -25}, {1.5f, 1.5f, 1.5f}, {0, 20, 0});
    solid({45, 0.75f, 30}, {1.5f, 1.5f, 1.5f}, {0, 10, 0});
  }
};

TEST_F(AIFreeDriveTest, SixAICarsDriveTwoMinutesWithoutGettingStuck) {
  Random::InitState(7);
  MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
  Arena();
  BuildNavMesh();
  // The ball carries the aim point, as in free mode.
  GameObject& ball = Ball("RocketBall", {0, 1.5f, 0}, 1.2f, 20.0f);
  ball.SetLayer(Layers::BallLayer);
  GameObject& target = PlayerTarget({0, 1.5f, 0});
  target.transform().SetParent(&ball.transform(), true);
  GameObject& player = Instantiate(*PlayerCarPrefabs()[1], {0, 0.5f, -45}, Quaternion::Euler(0, 90, 0));
  player.GetComponent<CarController>()->canControl = true;
  GameObject::Create("Autopilot").AddComponent<CarAutopilot>().radius = 62.0f;

  // A loop round the arena for cars between chases, and six cars spread over it.
  std::vector<Vector3> corners{{60, 0, 55}, {-45, 0, 55}, {-45, 0, -55}, {60, 0, -55}};
  TavikWaypointsContainer& loop = Loop(corners);
  const Vector3 starts[] = {{-40, 0.1f, -40}, {40, 0.1f, -40}, {-40, 0.1f, 40},
                            {40, 0.1f, 40},   {-60, 0.1f, 0},  {60, 0.1f, 0}};
  std::vector<Track> tracks;
  for (int i = 0; i < 6; ++i) {
    TavikSmartAICar& car = Car(starts[i], 60.0f * i, i < 4 ? AICarKind::Opponent : AICarKind::TeamMate);
    car.waypointsContainer = loop;
    car.FollowPlayer = true;
    car.isSemiFollowPlayer = i % 2 == 0;  // switches between the ball and the player's car every 30 s
    tracks.push_back({&car, starts[i], starts[i]});
  }
  Frames(1);
  // The others hunt the player's car.
  for (int i : {1, 3, 5}) tracks[i].car->playerMain = tracks[i].car->tempMain = player;

  const double end = Time::timeAsDouble() + 120.0;
  while (Time::timeAsDouble() < end) {
    Frames(1);
    const bool secondDone = Time::frameCount() % 60 == 0;
    for (Track& t : tracks) {
      const Vector3 p = t.car->transform().position();
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        t.nonFinite = true;
        continue;
      }
      if (p.y < -2.0f) t.fellThrough = true;
      t.distance += Vector3::Distance({p.x, 0, p.z}, {t.last.x, 0, t.last.z});
      t.last = p;
      if (!secondDone) continue;
      // Still: under a metre in a second.
      if (Vector3::Distance({p.x, 0, p.z}, {t.secondAgo.x, 0, t.secondAgo.z}) < 1.0f) {
        ++t.stillRun;
        t.stillSeconds += 1.0f;
        if (t.stillRun == kStuckAfter) t.stuckSeconds += kStuckAfter;
        if (t.stillRun > kStuckAfter) t.stuckSeconds += 1.0f;
      } else {
        t.stillRun = 0;
      }
      t.secondAgo = p;
    }
  }

  for (size_t i = 0; i < tracks.size(); ++i) {
    const Track& t = tracks[i];
    SCOPED_TRACE("car " + std::to_string(i));
    std::printf("AI car %zu: %.0f m driven, stuck %.0f s, still %.0f s\n", i, t.distance, t.stuckSeconds,
                t.stillSeconds);
    EXPECT_FALSE(t.nonFinite);
    EXPECT_FALSE(t.fellThrough);
    EXPECT_LE(t.stuckSeconds, 10.0f);
    EXPECT_GE(t.distance, 300.0f);
  }
}
}  // namespace
