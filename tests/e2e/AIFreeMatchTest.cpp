// The AI must really drive: a seeded headless free-mode match of two minutes
// with six AI cars chasing the ball or the player's car round the arena.
// Each car is tracked frame by frame: it never stands still for long, never
// leaves the world, and covers real distance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "RuntimeFixture.h"
#include "match/LevelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "scenes/AICars.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"
#include "vehicles/TavikWaypointsContainer.h"

namespace {
struct Track {
  TavikSmartAICar* car;
  Vector3 last;
  Vector3 secondAgo;  // where it was at the start of the current second
  float distance = 0;
  float stillSeconds = 0;  // seconds in which it moved less than a metre
  bool fellThrough = false;
  bool nonFinite = false;
};

class AIFreeMatchTest : public RuntimeFixture {
 protected:
  void TearDown() override {
    SetMatchAutopilot(false);
    MConstants::ResetToInitialValues();
    RuntimeFixture::TearDown();
  }
};

TEST_F(AIFreeMatchTest, SixAICarsDriveTwoMinutesWithoutGettingStuck) {
  Random::InitState(7);
  MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
  RegisterScenes();
  SetMatchAutopilot(true);
  ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
  Frames(1);

  // A loop round the arena for cars between chases, and six cars spread over it.
  GameObject& loopObject = GameObject::Create("AILoop");
  TavikWaypointsContainer& loop = loopObject.AddComponent<TavikWaypointsContainer>();
  for (Vector3 p : {Vector3{60, 0, 55}, Vector3{-45, 0, 55}, Vector3{-45, 0, -55}, Vector3{60, 0, -55}}) {
    GameObject& w = GameObject::Create("Waypoint", &loopObject.transform());
    w.transform().SetPosition(p);
    loop.waypoints.push_back(w);
  }
  const Vector3 starts[] = {{-40, 0.1f, -40}, {40, 0.1f, -40}, {-40, 0.1f, 40},
                            {40, 0.1f, 40},   {-60, 0.1f, 0},  {60, 0.1f, 0}};
  std::vector<Track> tracks;
  for (int i = 0; i < 6; ++i) {
    const AICarKind kind = i < 4 ? AICarKind::Opponent : AICarKind::TeamMate;
    GameObject& object = Instantiate(AICarPrefab(kind), starts[i], Quaternion::Euler(0, 60.0f * i, 0));
    TavikSmartAICar& car = *object.GetComponent<TavikSmartAICar>();
    car.waypointsContainer = loop;
    car.FollowPlayer = true;
    car.isSemiFollowPlayer = i % 2 == 0;  // switches between the ball and the player's car every 30 s
    tracks.push_back({&car, starts[i], starts[i]});
  }
  Frames(1);
  // Half of them hunt the player's car, the others (and the switching one at first) the ball.
  GameObject* player = LevelsManager::instance->player.get();
  ASSERT_TRUE(player);
  for (int i : {1, 3, 5}) tracks[i].car->playerMain = tracks[i].car->tempMain = player;

  const double end = Time::timeAsDouble() + 120.0;
  while (Time::timeAsDouble() < end) {
    Frames(1);
    for (Track& t : tracks) {
      const Vector3 p = t.car->transform().position();
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        t.nonFinite = true;
        continue;
      }
      if (p.y < -2.0f) t.fellThrough = true;
      const Vector3 step{p.x - t.last.x, 0, p.z - t.last.z};
      t.distance += step.magnitude();
      t.last = p;
    }
    if (Time::frameCount() % 60 == 0) {
      for (Track& t : tracks) {
        const Vector3 p = t.car->transform().position();
        if (Vector3::Distance({p.x, 0, p.z}, {t.secondAgo.x, 0, t.secondAgo.z}) < 1.0f) {
          t.stillSeconds += 1.0f;
          Vector3 target = t.car->playerMain ? t.car->playerMain->transform().position() : Vector3{};
          int grounded = 0;
          for (auto* w : {&t.car->FrontLeftWheelCollider, &t.car->FrontRightWheelCollider, &t.car->RearLeftWheelCollider, &t.car->RearRightWheelCollider}) grounded += (*w)->isGrounded();
          Vector3 e = t.car->transform().eulerAngles();
          std::printf("STILL car %d t=%.0f p=(%.1f,%.2f,%.1f) e=(%.0f %.0f %.0f) rev=%d target=(%.0f %.0f) steer=%.2f motor=%.2f brake=%.2f grounded=%d torque=%.0f rpm=%.0f gear=%d chg=%d\n", int(&t - &tracks[0]), Time::time(), p.x, p.y, p.z, e.x, e.y, e.z, t.car->isReversing(), target.x, target.z, t.car->steerInputValue(), t.car->motorInputValue(), t.car->brakeInputValue(), grounded, t.car->FrontLeftWheelCollider->motorTorque, t.car->FrontLeftWheelCollider->rpm(), t.car->currentGear, t.car->changingGear);
        }
        t.secondAgo = p;
      }
    }
    if (Time::frameCount() % 60 == 0) {
      TavikSmartAICar* car = tracks[3].car;
      Vector3 p = car->transform().position();
      Vector3 d = car->pathAgent()->desiredVelocity();
      Vector3 target = car->playerMain ? car->playerMain->transform().position() : Vector3{};
      std::printf("t=%.0f p=(%.0f,%.1f,%.0f) speed=%.0f rev=%d stuck=%.1f d=(%.2f %.2f) target=(%.0f %.0f) steer=%.2f motor=%.2f brake=%.2f ray=%.2f gear=%d\n", Time::time(), p.x, p.y, p.z, car->speed, car->isReversing(), car->stuckTime(), d.x, d.z, target.x, target.z, car->steerInputValue(), car->motorInputValue(), car->brakeInputValue(), 0.0f, car->currentGear);
    }
  }

  for (size_t i = 0; i < tracks.size(); ++i) {
    const Track& t = tracks[i];
    SCOPED_TRACE("car " + std::to_string(i));
    std::printf("car %zu: %.0f m, still %.1f s, %d laps, HP %.0f\n", i, t.distance, t.stillSeconds, t.car->lap,
                t.car->HP);
    EXPECT_FALSE(t.nonFinite);
    EXPECT_FALSE(t.fellThrough);
    EXPECT_LE(t.stillSeconds, 10.0f);
    EXPECT_GE(t.distance, 300.0f);
  }
}
}  // namespace
