// The AI must really drive: seeded headless free-mode matches of two minutes
// in the match scene's free level (its walled pitch, ramps and crates), with
// the level's AI cars and four more, chasing the ball or the player's car
// (driven by the built-in driver). The seed places the four extra cars on
// spawn points of the level and turns each a drawn heading, so every seed is
// a different match. Each car is tracked frame by frame: it never stands
// still for long, never leaves the world, and covers real distance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "AICarFixture.h"
#include "MatchScene.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "scenes/Scenes.h"

namespace {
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

// Spawn points closer than this to the player's start would put a car on top of it.
constexpr float kClearOfPlayer = 10.0f;

class AIFreeDriveTest : public AICarFixture, public ::testing::WithParamInterface<std::uint32_t> {
 protected:
  void TearDown() override {
    SetMatchAutopilot(false);
    AICarFixture::TearDown();
  }
};

TEST_P(AIFreeDriveTest, SixAICarsDriveTwoMinutesWithoutGettingStuck) {
  Random::InitState(GetParam());
  MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
  ASSERT_TRUE(StartMatchScene());
  Frames(1);
  // The free level's own cars, and four more round its loop: half of them
  // switch between the ball and the player's car every 30 s, the others hunt the player.
  std::vector<TavikSmartAICar*> cars = GameObject::FindObjectsOfType<TavikSmartAICar>();
  ASSERT_FALSE(cars.empty());
  TavikWaypointsContainer* loop = cars[0]->waypointsContainer.get();
  ASSERT_TRUE(loop);
  const Level* level = LevelsManager::instance->CurrentLevel();
  ASSERT_TRUE(level && level->LastKnownPosition);
  const Vector3 playerStart = level->LastKnownPosition->transform().position();
  std::vector<Vector3> spots;
  for (const Handle<GameObject>& point : level->SpwanPoints)
    if (point && Vector3::Distance(point->transform().position(), playerStart) > kClearOfPlayer)
      spots.push_back(point->transform().position());
  ASSERT_GE(spots.size(), 4u);
  for (int i = 0; cars.size() < 6; ++i) {
    const size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(spots.size())));
    const Vector3 at{spots[pick].x, 0.1f, spots[pick].z};
    spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(pick));
    TavikSmartAICar& car =
        Car(at, Random::Range(0.0f, 360.0f), i % 2 ? AICarKind::TeamMate : AICarKind::Opponent);
    car.waypointsContainer = loop;
    cars.push_back(&car);
  }
  std::vector<Track> tracks;
  for (size_t i = 0; i < cars.size(); ++i) {
    cars[i]->FollowPlayer = true;
    cars[i]->isSemiFollowPlayer = i % 2 == 0;
    const Vector3 p = cars[i]->transform().position();
    tracks.push_back({cars[i], p, p});
  }
  // Run the countdown out, then hand the hunters the player's car.
  for (int frame = 0; frame < 60 * 15 && !MConstants::isGameStart; ++frame) Frames(1);
  ASSERT_TRUE(MConstants::isGameStart);
  GameObject* player = LevelsManager::instance->player.get();
  ASSERT_TRUE(player);
  for (size_t i = 1; i < cars.size(); i += 2) cars[i]->playerMain = cars[i]->tempMain = player;
  for (Track& t : tracks) t.last = t.secondAgo = t.car->transform().position();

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

INSTANTIATE_TEST_SUITE_P(Seeds, AIFreeDriveTest, ::testing::Values(3u, 7u, 17u, 24u));
}  // namespace
