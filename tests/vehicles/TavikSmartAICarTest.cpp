// The AI car's rules, case by case: waypoints and laps, brake zones, the
// damage exchange with the player, missiles, falling off the surface, stuck
// handling, self-righting, its top speed, the gears and the wheel torques.
#include <gtest/gtest.h>

#include <span>

#include "AICarFixture.h"
#include "combat/EnemyScreenSpaceUIScript.h"
#include "combat/PlayerDamage.h"
#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/WheelCollider.h"
#include "scenes/ProfileTemplate.h"
#include "scenes/SceneLooks.h"
#include "soccer/StadiumController.h"
#include "state/PlayerDataController.h"
#include "vehicles/TavikBrakeZone.h"

namespace {
// Most tests here set speed, inputs or flags by hand and then call one rule of the car directly
// (Navigation, Resetting, Engine, ShiftGears, a trigger or collision handler), so no physics step
// can change the set-up between cause and check. Steps and game seconds run only where a test
// needs the car to start, time to pass or triggers to meet.
class TavikSmartAICarTest : public AICarFixture {
 protected:
  void TearDown() override {
    // The player's speed is static and would outlive the test, so a later collision would be
    // judged against it.
    HudMenuManager::PlayerSpeed = 0.0f;
    AICarFixture::TearDown();
  }

  /// A car standing still on a floor with a loop round it, started.
  TavikSmartAICar& StartedCar(Vector3 position = {0, 0, 0}) {
    // The floor comes first so the car has ground in its first frame. That frame runs the car's
    // start; values a test writes afterwards are not overwritten by it. No waypoints container is
    // assigned, so tests that steer by one set it themselves.
    Floor();
    TavikSmartAICar& car = Car(position);
    Frames(1);
    return car;
  }

  /// The player's car as the AI car meets it: a body collider tagged "PlayerCollider".
  static GameObject& PlayerBody(Vector3 position = {0, 0.5f, 3}) {
    GameObject& body = Box("PlayerBody", position, {1.8f, 0.6f, 4});
    body.tag = Tags::PlayerCollider;
    return body;
  }

  /// Sends the car a collision with `other`, with one contact point on the car's body.
  static void Hit(TavikSmartAICar& car, GameObject& other, float relativeSpeed) {
    // The collision holds only a span over this local contact, so it is valid just for the direct
    // OnCollisionEnter call below and must not be kept. The relative velocity lies wholly along z,
    // so its magnitude equals the speed passed in.
    ContactPoint contact;
    contact.thisCollider = car.gameObject().transform().Find("BodyCollider")->gameObject().GetComponent<Collider>();
    contact.otherCollider = other.GetComponent<Collider>();
    Collision collision;
    collision.collider = other.GetComponent<Collider>();
    collision.relativeVelocity = {0, 0, relativeSpeed};
    collision.contacts = std::span<const ContactPoint>(&contact, 1);
    car.OnCollisionEnter(collision);
  }

  /// A free-mode level whose one spawn point is `spawn`, and an AI car at
  /// the origin following the player's target up the z axis.
  TavikSmartAICar& FreeLevelCar(Vector3 spawn) {
    // Batching holds back the components' waking until the level has its spawn point and the
    // manager has its level.
    Runtime::Get().BeginBatch();
    GameObject& levels = GameObject::Create("Levels");
    LevelsManager& manager = levels.AddComponent<LevelsManager>();
    GameObject& free = GameObject::Create("FreeLevel", &levels.transform());
    Level& level = free.AddComponent<Level>();
    GameObject& point = GameObject::Create("SpawnPoint", &free.transform());
    point.transform().SetPosition(spawn);
    level.SpwanPoints.push_back(point);
    manager.freeLevel = level;
    Runtime::Get().EndBatch();
    PlayerTarget({0, 0, 60});
    TavikSmartAICar& car = Car({0, 0.05f, 0});
    // The container moves its points 8 towards -x at start, so a point at x = 8 ends at x = 0,
    // right on the player's target at z = 60. Loop and target then pull the car the same way.
    car.waypointsContainer = Loop({{8, 0, 60}});
    car.FollowPlayer = true;
    return car;
  }

  static HudMenuManager& Hud() {
    HudMenuManager& hud = GameObject::Create("HUD").AddComponent<HudMenuManager>();
    // These 30 points are what the AI car loses when it comes off worse in a collision with the
    // player.
    GameObject::Create("PlayerDamage").AddComponent<PlayerDamage>().damage = 30.0f;
    return hud;
  }
};

TEST_F(TavikSmartAICarTest, PassingTheLastWaypointWrapsToTheFirstAndCountsALap) {
  struct Case {
    const char* what;
    bool chasing;
    Vector3 carAt;
    // A waypoint counts as passed within 20. At z = 119 the car is 1 from the last one (z = 120),
    // so the index wraps from 2 to 0 and the lap rises to 1. At z = 80.5 it is 20.5 from the
    // middle one (z = 60), so nothing changes.
    int waypointBefore, waypointAfter, lapAfter;
  };
  // After the container's start the loop lies at x = -8 (every point moved 8 towards -x).
  const Case cases[] = {
      {"inside 20 of the last waypoint", false, {-8, 0, 119}, 2, 0, 1},
      {"chasing, it still passes the waypoint it happens to meet", true, {-8, 0, 119}, 2, 0, 1},
      {"inside 20 of a middle waypoint", false, {-8, 0, 61}, 1, 2, 0},
      {"just beyond the radius", false, {-8, 0, 80.5f}, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a scene of its own; otherwise floors, cars and loops of earlier cases would
    // pile up.
    Runtime::Get().Reset();
    TavikWaypointsContainer& loop = Loop({{0, 0, 0}, {0, 0, 60}, {0, 0, 120}});
    TavikSmartAICar& car = StartedCar(c.carAt);
    // The container is handed over only after the start frame, so the single Navigation call below
    // is the only one that can pass a waypoint.
    car.waypointsContainer = loop;
    car.FollowPlayer = c.chasing;
    car.currentWaypoint = c.waypointBefore;
    // The start frame may have shifted the car, and the last case has only half a unit to spare,
    // so the exact position is set again.
    car.transform().SetPosition(c.carAt);
    TavikSmartAICarTestAccess(car).Navigation();
    EXPECT_EQ(car.currentWaypoint, c.waypointAfter);
    EXPECT_EQ(car.lap, c.lapAfter);
    EXPECT_EQ(car.totalWaypointPassed, c.waypointAfter != c.waypointBefore ? 1 : 0);
  }
}

TEST_F(TavikSmartAICarTest, WithoutWaypointsItSaysSoEveryStepAndKeepsItsInputs) {
  TavikSmartAICar& car = StartedCar();
  TavikSmartAICarTestAccess access(car);
  access.steerInput() = 0.3f;
  access.motorInput() = 0.8f;
  // The start frame has already logged the same message, so the log is emptied to count one line
  // for each of the three steps.
  log.clear();
  Steps(3);
  int lines = 0;
  for (const std::string& line : log) lines += line.find("Waypoints Container Couldn't Found!") != std::string::npos;
  EXPECT_EQ(lines, 3);
  // Without a container the steps leave steering and throttle as they were. Other driving tests
  // rely on this to hold a fixed input.
  EXPECT_FLOAT_EQ(car.steerInputValue(), 0.3f);
  EXPECT_FLOAT_EQ(car.motorInputValue(), 0.8f);

  // An existing container with no points is a different case from no container at all, and has its
  // own message.
  Loop({});
  car.waypointsContainer = GameObject::FindObjectOfType<TavikWaypointsContainer>();
  log.clear();
  Steps(1);
  EXPECT_TRUE(Logged("Waypoints Container Doesn't Have Any Waypoints!"));
}

TEST_F(TavikSmartAICarTest, BrakeZonesBrakeDownToTheirLimitAndAFinishedCarStops) {
  struct Case {
    const char* what;
    float limit, speed;
    // The throttle is given as an upper bound, since steering corrections may lower it further.
    float brake, motorAtMost;
  };
  // The brake values fit speed / limit - 1, held between 0 and 1: 75 / 50 - 1 = 0.5, 100 / 50 - 1
  // = 1, and 40 / 50 - 1 is negative, so 0. A limit of 0 cannot be divided by and has a rule of
  // its own: full brake from speed 5 upwards, none below, and no throttle either way.
  const Case cases[] = {
      {"under the limit", 50, 40, 0, 1},
      {"half as fast again as the limit", 50, 75, 0.5f, 0.5f},
      {"twice the limit", 50, 100, 1, 0},
      {"finished (limit 0), rolling", 0, 5, 1, 0},
      {"finished (limit 0), all but stopped", 0, 4.9f, 0, 0},
  };
  TavikSmartAICar& car = StartedCar();
  // The one waypoint is far outside the passing radius, so none of the calls below can pass it.
  // One car serves all the cases because no step runs between them.
  car.waypointsContainer = Loop({{0, 0, 200}});
  TavikSmartAICarTestAccess access(car);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    car.inBrakeZone = true;
    access.maximumSpeedInBrakeZone() = c.limit;
    car.speed = c.speed;
    access.Navigation();
    EXPECT_NEAR(car.brakeInputValue(), c.brake, 1e-4f);
    EXPECT_LE(car.motorInputValue(), c.motorAtMost + 1e-4f);
    // A division by the zero limit would show up here as an infinity or NaN.
    EXPECT_TRUE(std::isfinite(car.motorInputValue()));
  }

  // Entering and leaving a zone's trigger.
  GameObject& zone = Box("BrakeZone", {0, 0, 0}, {10, 4, 10}, true);
  zone.AddComponent<TavikBrakeZone>().targetSpeed = 35;
  // The table left the flag set and the limit at 0, so the flag is cleared to prove that entering
  // the zone sets it.
  car.inBrakeZone = false;
  car.OnTriggerEnter(*zone.GetComponent<Collider>());
  EXPECT_TRUE(car.inBrakeZone);
  EXPECT_FLOAT_EQ(access.maximumSpeedInBrakeZone(), 35);
  car.OnTriggerExit(*zone.GetComponent<Collider>());
  EXPECT_FALSE(car.inBrakeZone);
  EXPECT_FLOAT_EQ(access.maximumSpeedInBrakeZone(), 0);

  // A car that has done its laps stays stopped through any zone it passes.
  car.FinishRace();
  // After FinishRace an entry must not bring in the zone's limit of 35, and an exit must not clear
  // the flag, or the car would drive off again. The second pass shows that the first left no state
  // behind that breaks this.
  for (int pass = 0; pass < 2; ++pass) {
    car.OnTriggerEnter(*zone.GetComponent<Collider>());
    car.OnTriggerExit(*zone.GetComponent<Collider>());
  }
  EXPECT_TRUE(car.inBrakeZone);
  EXPECT_FLOAT_EQ(access.maximumSpeedInBrakeZone(), 0);
  car.speed = 30;
  access.Navigation();
  EXPECT_FLOAT_EQ(car.brakeInputValue(), 1);
  EXPECT_FLOAT_EQ(car.motorInputValue(), 0);
}

TEST_F(TavikSmartAICarTest, TheFasterCarWinsACollisionWithThePlayer) {
  struct Case {
    const char* what;
    float aiSpeed;
    bool preferAI, teamMate;
    float relativeSpeed;
    float playerHealthLost, aiHealthLost;
  };
  // The player drives at 50. The AI car wins only if it is strictly faster than that, or than 50 -
  // 8 = 42 once the player is close by: 45 wins, 42 does not. The winner loses nothing; the loser
  // pays the other's damage, 5 for the player and 30 for the AI car. Relative speed must exceed 1
  // for any damage.
  const Case cases[] = {
      {"slower: the AI car takes the player's damage", 40, false, false, 10, 0, 30},
      {"as fast: the AI car still loses", 50, false, false, 10, 0, 30},
      {"faster: the player loses the AI car's damage", 55, false, false, 10, 5, 0},
      {"the player close by, 45 beats 50 - 8", 45, true, false, 10, 5, 0},
      {"the player close by, 42 does not", 42, true, false, 10, 0, 30},
      {"a touch at relative speed exactly 1", 55, false, false, 1, 0, 0},
      {"the player's team-mate never trades damage", 55, false, true, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime::Get().Reset();
    HudMenuManager& hud = Hud();
    TavikSmartAICar& car = StartedCar();
    GameObject& player = PlayerBody();
    HudMenuManager::PlayerSpeed = 50;
    // Speed and flags are set after the start frame, with no step before the hit, so the
    // comparison uses exactly these values.
    car.speed = c.aiSpeed;
    car.preferAI = c.preferAI;
    car.isPlayerAI = c.teamMate;
    Hit(car, player, c.relativeSpeed);
    EXPECT_FLOAT_EQ(HudMenuManager::MAX_HEALTH - hud.currentHealth, c.playerHealthLost);
    EXPECT_FLOAT_EQ(100 - car.HP, c.aiHealthLost);
  }
}

TEST_F(TavikSmartAICarTest, AfterAnExchangeCollisionsDoNoDamageForOneSecondButMissilesDo) {
  HudMenuManager& hud = Hud();
  TavikSmartAICar& car = StartedCar();
  GameObject& player = PlayerBody();
  HudMenuManager::PlayerSpeed = 50;
  car.speed = 60;
  Hit(car, player, 10);
  EXPECT_FALSE(car.damageEnabled());
  // Half a second lies inside the one-second cool-down, so the hit that follows must change
  // nothing for either side.
  RunGameSeconds(0.5);
  Hit(car, player, 10);
  EXPECT_FLOAT_EQ(hud.currentHealth, 95) << "only the first of two hits 0.5 s apart";

  GameObject& missile = Box("Missile", {0, 0.5f, -3}, {0.3f, 0.3f, 1});
  missile.tag = Tags::Missile;
  // On level 1 a missile takes 94, so 100 - 94 leaves 6. That exact figure also shows that the
  // ignored second hit cost the AI car no health.
  MConstants::CurrentLevelNumber = 1;
  Hit(car, missile, 30);
  EXPECT_FLOAT_EQ(car.HP, 6) << "the cool-down does not stop a missile";

  // Together with the earlier 0.5 s this makes 1.1 s since the first exchange, just past the
  // cool-down.
  RunGameSeconds(0.6);
  EXPECT_TRUE(car.damageEnabled());
  // The car's speed can change while game time runs, so it is set again to make the AI car the
  // faster one. The player then loses a second 5, from 95 to 90.
  car.speed = 60;
  Hit(car, player, 10);
  EXPECT_FLOAT_EQ(hud.currentHealth, 90);
}

TEST_F(TavikSmartAICarTest, AMissileTakesLessHealthOnHigherLevels) {
  struct Case {
    int level;
    float healthLost;
  };
  // The loss fits 100 - 6 × level, but never less than 40: level 9 gives 100 - 54 = 46, level 10
  // gives 40, and level 15 would give 10 but stays at 40.
  const Case cases[] = {{1, 94}, {5, 70}, {9, 46}, {10, 40}, {15, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Runtime::Get().Reset();
    MConstants::CurrentLevelNumber = c.level;
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    TavikSmartAICar& car = StartedCar();
    GameObject& missile = Box("Missile", {0, 0.5f, -3}, {0.3f, 0.3f, 1});
    missile.tag = Tags::Missile;
    Hit(car, missile, 30);
    EXPECT_NEAR(100 - car.HP, c.healthLost, 1e-3f);
  }
}

TEST_F(TavikSmartAICarTest, ThreeFatalHitsCountOneKillAndWithoutAHealthBarNothingBreaks) {
  HudMenuManager& hud = Hud();
  MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
  TavikSmartAICar& car = StartedCar();
  car.enemyUIScript = Handle<EnemyScreenSpaceUIScript>();  // a car without a health bar
  // No step runs between the three hits, so the car is still active for each. Only the first may
  // count as a kill, since the later ones find it already dead.
  car.doDamage(150);
  car.doDamage(150);
  car.doDamage(150);
  EXPECT_TRUE(car.dead());
  EXPECT_EQ(hud.TotalEnemiesKilled, 1);

  // Switching the object off and on runs its enabling code again, which restores full health and
  // clears the dead state.
  car.gameObject().SetActive(false);
  car.gameObject().SetActive(true);
  EXPECT_FALSE(car.dead()) << "enabling again brings it back";
  EXPECT_FLOAT_EQ(car.HP, 100);
}

TEST_F(TavikSmartAICarTest, FallingOffTheSurfaceNearTheTargetKillsFartherAwayPutsItBack) {
  struct Case {
    float distance;
    bool dies;
  };
  // The limit of 15 belongs to the deadly side: at exactly 15 the car dies and counts as a kill,
  // at 15.1 it is put back alive. The car stands at the origin, so the target's x is the distance.
  for (const Case& c : {Case{15.0f, true}, Case{15.1f, false}}) {
    SCOPED_TRACE("at " + std::to_string(c.distance));
    Runtime::Get().Reset();
    HudMenuManager& hud = Hud();
    PlayerTarget({c.distance, 0, 0});
    TavikSmartAICar& car = StartedCar();
    GameObject& edge = Box("Edge", {0, -5, 0}, {100, 1, 100}, true);
    edge.tag = Tags::SurfaceCollider;
    car.OnTriggerEnter(*edge.GetComponent<Collider>());
    EXPECT_EQ(car.dead(), c.dies);
    EXPECT_EQ(hud.TotalEnemiesKilled, c.dies ? 1 : 0);
    if (!c.dies) {
      EXPECT_TRUE(car.pathAgent()->isActiveAndEnabled()) << "put back, it plans again at once";
    }
  }
}

TEST_F(TavikSmartAICarTest, PushingThePlayerItReversesAfter1Point6SecondsUntilFreeAndSevenSeconds) {
  TavikSmartAICar& car = StartedCar();
  TavikSmartAICarTestAccess access(car);
  access.isInPlayerContact() = true;
  car.speed = 30;  // contact counts whatever the speed
  int steps = 0;
  // Each direct call stands for one 0.02 s step, so 80 calls are 1.6 s. Reaching 4 s of stuck time
  // by then means it builds up 2.5 times as fast as real time while in contact. The cap of 200
  // ends the loop if the car never reverses.
  while (!car.isReversing() && steps < 200) {
    access.Resetting();
    ++steps;
  }
  EXPECT_NEAR(steps, 80, 1) << "4 s of stuck time in 1.6 s";
  // 400 more steps are 8 s, beyond the 7 s after which reversing may end, so only the contact can
  // be keeping it in reverse.
  for (int i = 0; i < 400; ++i) access.Resetting();
  EXPECT_TRUE(car.isReversing()) << "keeps backing while it touches the player";
  access.isInPlayerContact() = false;
  access.Resetting();
  EXPECT_FALSE(car.isReversing()) << "free, past 7 s and at speed 30";
  EXPECT_FLOAT_EQ(car.stuckTime(), 0);
}

TEST_F(TavikSmartAICarTest, PushingWithoutMovingItGivesUpAsSoonAsAgainstThePlayer) {
  struct Case {
    const char* what;
    float speed, motor;
    int stepsToReverse;
  };
  // Throttle on with hardly any movement fills the 4 s of stuck time at the 2.5-fold rate, in 80
  // steps. Creeping, or standing with no throttle, fills it at the plain rate: 4 / 0.02 = 200
  // steps.
  const Case cases[] = {
      {"pinned: throttle on, not moving", 0.5f, 0.5f, 80},
      {"creeping along slowly", 5, 0.5f, 200},
      {"standing without throttle", 0, 0, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime::Get().Reset();
    TavikSmartAICar& car = StartedCar();
    TavikSmartAICarTestAccess access(car);
    int steps = 0;
    while (!car.isReversing() && steps < 300) {
      // Speed and throttle are written before every call so the case's condition holds for the
      // whole count.
      car.speed = c.speed;
      access.motorInput() = c.motor;
      access.Resetting();
      ++steps;
    }
    EXPECT_NEAR(steps, c.stepsToReverse, 1);
  }
}

TEST_F(TavikSmartAICarTest, CrawlingNearAnObstacleItKeepsHalfThrottleToTurnAway) {
  TavikSmartAICar& car = StartedCar();
  car.waypointsContainer = Loop({{0, 0, 200}});
  TavikSmartAICarTestAccess access(car);
  // This stands in for what the obstacle rays would report. The rays are not cast here, so both
  // Navigation calls work from the same correction and differ only in speed.
  access.newInputSteer() = 1.6f;
  car.speed = 3;
  access.Navigation();
  EXPECT_FLOAT_EQ(car.motorInputValue(), 0.5f);
  car.speed = 30;
  access.Navigation();
  EXPECT_LT(car.motorInputValue(), 0.0f) << "at speed the correction still slows it";
}

TEST_F(TavikSmartAICarTest, AWedgedCarAlwaysBacksOut) {
  TavikSmartAICar& car = StartedCar();
  car.waypointsContainer = Loop({{0, 0, 200}});
  TavikSmartAICarTestAccess access(car);
  access.reversing() = true;
  access.newInputSteer() = 1.8f;  // two near rays hit: the throttle rule alone gives nothing
  access.Navigation();
  // While reversing, the throttle input stays positive and has a floor of one half;
  // ApplyWheelMotorTorque turns the sign round. Without the floor a strong steering correction
  // would leave the car with no power to back out.
  EXPECT_GE(car.motorInputValue(), 0.5f);
  EXPECT_LT(car.ApplyWheelMotorTorque(), 0.0f);
  EXPECT_FLOAT_EQ(car.ApplyWheelBrakeTorque(), 0.0f) << "no brakes while backing out";
}

TEST_F(TavikSmartAICarTest, ARolledSlowCarRightsItselfBetween60And300Degrees) {
  struct Case {
    float roll, speed;
    bool rights;
  };
  // Both roll limits are exclusive and the speed limit of 5 is inclusive. 299.5 is a roll of 60.5
  // to the other side, so it rights too.
  const Case cases[] = {{60, 0, false}, {60.5f, 0, true}, {180, 5, true}, {180, 5.1f, false},
                        {299.5f, 0, true}, {300, 0, false}, {30, 0, false}};
  TavikSmartAICar& car = StartedCar();
  TavikSmartAICarTestAccess access(car);
  for (const Case& c : cases) {
    SCOPED_TRACE("roll " + std::to_string(c.roll) + " at speed " + std::to_string(c.speed));
    // The yaw of 40 is there to show that righting takes out the roll and leaves the heading
    // alone.
    car.transform().SetLocalEulerAngles({0, 40, c.roll});
    car.speed = c.speed;
    access.Resetting();
    const float roll = car.transform().localEulerAngles().z;
    // A roll of nothing may read back as 0 or just under 360, so the check maps it around zero
    // first: 359.99 + 180 wraps to 179.99, and less 180 gives -0.01.
    if (c.rights)
      EXPECT_NEAR(std::fmod(roll + 180.0f, 360.0f) - 180.0f, 0.0f, 0.01f);
    else
      EXPECT_NEAR(roll, c.roll, 0.01f);
    EXPECT_NEAR(car.transform().localEulerAngles().y, 40, 0.01f);
  }
}

TEST_F(TavikSmartAICarTest, ThePlayersRankRaisesTheTopSpeedTo200AtMost) {
  struct Case {
    int rank;
    float topSpeed;
  };
  for (const Case& c : {Case{1, 198}, Case{3, 200}}) {
    Runtime::Get().Reset();
    CreatePlayerDataController();
    // The rank must be in place before the car starts, because its top speed is checked right
    // after the start frame. Rank 1 lifts the plain 180 by 18 to 198; three times that would be
    // 234, but the cap holds rank 3 at 200.
    PlayerDataController::Instance->playerData.Rank = c.rank;
    TavikSmartAICar& car = StartedCar();
    EXPECT_FLOAT_EQ(car.maximumSpeed, c.topSpeed) << "rank " << c.rank;
  }
  Runtime::Get().Reset();
  EXPECT_FLOAT_EQ(StartedCar().maximumSpeed, 180) << "no profile";
}

TEST_F(TavikSmartAICarTest, GearsChangeUpAt44AndDownBelow36WithNoTorqueDuringTheChange) {
  TavikSmartAICar& car = StartedCar();
  car.gearSpeed = {40, 70, 100, 130, 160, 200};
  car.FrontLeftWheelCollider->motorTorque = 0;
  struct Case {
    int gear;
    float speed;
    int after;
  };
  // The car changes up at 1.1 times its gear's speed (40 × 1.1 = 44, 70 × 1.1 = 77) and down below
  // 0.9 times that of the gear beneath (40 × 0.9 = 36). Between 36 and 44 it keeps whichever gear
  // it has, so it does not flicker between two gears.
  const Case cases[] = {{0, 43.9f, 0}, {0, 44, 1}, {1, 36, 1}, {1, 35.9f, 0}, {1, 77, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("gear " + std::to_string(c.gear) + " at " + std::to_string(c.speed));
    car.currentGear = c.gear;
    car.speed = c.speed;
    car.ShiftGears();
    if (c.after == c.gear) {
      EXPECT_FALSE(car.changingGear);
      continue;
    }
    EXPECT_TRUE(car.changingGear);
    TavikSmartAICarTestAccess(car).motorInput() = 1;
    EXPECT_FLOAT_EQ(car.ApplyWheelMotorTorque(), 0) << "nothing reaches the wheels during a change";
    // The change takes between 0.2 and 0.3 s, and the gear number moves only at its end.
    RunGameSeconds(0.2);
    EXPECT_EQ(car.currentGear, c.gear) << "still changing";
    RunGameSeconds(0.1);
    EXPECT_EQ(car.currentGear, c.after);
    car.StopAllSequences();  // the car stands still: it would change down again
    // Stopping the sequences may cut off a further change halfway, so the flag is cleared by hand;
    // left set, it would spoil the next case.
    car.changingGear = false;
  }
}

TEST_F(TavikSmartAICarTest, FrontWheelDriveLeavesTheRearAloneAndReversingDrivesBackwardsWithoutBrakes) {
  TavikSmartAICar& car = StartedCar();
  car.waypointsContainer = Loop({{0, 0, 200}});
  TavikSmartAICarTestAccess access(car);
  // The value is only a marker: if Engine wrote to the rear wheels at all, even a zero, it would
  // be lost.
  car.RearLeftWheelCollider->motorTorque = 12;  // set by something else: kept
  access.motorInput() = 1;
  access.brakeInput() = 0.3f;
  access.Engine();
  EXPECT_GT(car.FrontLeftWheelCollider->motorTorque, 0);
  EXPECT_FLOAT_EQ(car.FrontLeftWheelCollider->motorTorque, car.FrontRightWheelCollider->motorTorque);
  EXPECT_FLOAT_EQ(car.RearLeftWheelCollider->motorTorque, 12);
  EXPECT_FLOAT_EQ(car.RearRightWheelCollider->motorTorque, 0);
  // The brake input scales to 1000 at full: 0.3 × 1000 = 300.
  EXPECT_FLOAT_EQ(car.FrontLeftWheelCollider->brakeTorque, 300);

  // The brake input is still 0.3 from above, so the zero brake torques below come from reversing
  // and not from a released pedal.
  access.reversing() = true;
  access.Engine();
  EXPECT_LT(car.FrontLeftWheelCollider->motorTorque, 0);
  for (const auto* wheel : {&car.FrontLeftWheelCollider, &car.FrontRightWheelCollider, &car.RearLeftWheelCollider,
                            &car.RearRightWheelCollider})
    EXPECT_FLOAT_EQ((*wheel)->brakeTorque, 0);
}

TEST_F(TavikSmartAICarTest, NoTorqueAtTheTopSpeed) {
  TavikSmartAICar& car = StartedCar();
  TavikSmartAICarTestAccess(car).motorInput() = 1;
  car.currentGear = 5;
  car.speed = car.maximumSpeed * 0.5f;
  EXPECT_GT(car.ApplyWheelMotorTorque(), 0);
  car.speed = car.maximumSpeed;
  EXPECT_FLOAT_EQ(car.ApplyWheelMotorTorque(), 0);
}

TEST_F(TavikSmartAICarTest, ShortOrMissingDrivingDataIsReportedOnceAtStartAndDrivenRound) {
  Floor();
  // The car is made directly rather than through StartedCar, because the faulty data has to be
  // there before its first step.
  GameObject& object = Instantiate(AICarPrefab(AICarKind::Opponent));
  TavikSmartAICar& car = *object.GetComponent<TavikSmartAICar>();
  car.gearSpeed = {40, 70};
  // A speed of zero here would be a division by zero when blending the steering angle. The car
  // must fall back to its high-speed angle, which stays finite.
  car.highSpeedSteerAngleAtSpeed = 0;
  car.RearLeftWheelCollider->suspensionDistance = 0;
  log.clear();
  Steps(50);
  int lines = 0;
  // All three faults belong in one line, so the line about gear speeds must also name the other
  // two, and 50 steps may produce it only once.
  for (const std::string& line : log) {
    if (line.find("gear speeds") == std::string::npos) continue;
    ++lines;
    EXPECT_NE(line.find("high-speed steer angle"), std::string::npos);
    EXPECT_NE(line.find("suspension travel"), std::string::npos);
  }
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(std::isfinite(car.steerAngle));
  EXPECT_FLOAT_EQ(car.steerAngle, car.highSpeedSteerAngle);
  EXPECT_TRUE(std::isfinite(car.body()->velocity().magnitude()));
  // At 100 in gear 1 the car is well past the change-up speed of 70 × 1.1 = 77, but with two gear
  // speeds there is no entry for gear 2, so it must stay put.
  car.speed = 100;
  car.currentGear = 1;
  car.ShiftGears();
  EXPECT_FALSE(car.changingGear) << "no gear without data to shift into";
}
TEST_F(TavikSmartAICarTest, TheAuthoringAidBuildsWheelCollidersAtTheWheelMeshes) {
  GameObject& object = GameObject::Create("Car");
  object.AddComponent<Rigidbody>();
  TavikSmartAICar& car = object.AddComponent<TavikSmartAICar>();
  // With no wheel meshes assigned the call reports that and leaves the car usable for the second
  // attempt below.
  car.CreateWheelColliders();
  EXPECT_TRUE(Logged("You haven't choose your Wheel Transforms."));

  object.transform().SetEulerAngles({0, 30, 0});
  const Vector3 places[] = {{-0.8f, 0.3f, 1.3f}, {0.8f, 0.3f, 1.3f}, {-0.8f, 0.3f, -1.3f}, {0.8f, 0.3f, -1.3f}};
  Handle<GameObject>* meshes[] = {&car.FrontLeftWheelTransform, &car.FrontRightWheelTransform,
                                  &car.RearLeftWheelTransform, &car.RearRightWheelTransform};
  for (int i = 0; i < 4; ++i) {
    // A unit cylinder is 1 across, so this scale makes it 0.7 across. Rolled by 90 degrees it
    // stands like a wheel, 0.7 high, which gives the collider radius of 0.35 expected below.
    GameObject& mesh = Shape("Wheel" + std::to_string(i), PrimitiveType::Cylinder, nullptr, places[i],
                             {0.7f, 0.15f, 0.7f}, object.transform());
    mesh.transform().SetLocalEulerAngles({0, 0, 90});
    *meshes[i] = mesh;
  }
  car.CreateWheelColliders();
  EXPECT_NEAR(car.transform().eulerAngles().y, 0, 0.01f) << "the car is turned straight first";
  const Handle<WheelCollider>* wheels[] = {&car.FrontLeftWheelCollider, &car.FrontRightWheelCollider,
                                           &car.RearLeftWheelCollider, &car.RearRightWheelCollider};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(*wheels[i]);
    const WheelCollider& w = **wheels[i];
    // Each collider takes its mesh's name, which shows that the four were matched to the right
    // corners and not swapped.
    EXPECT_EQ(w.gameObject().name, "Wheel" + std::to_string(i));
    EXPECT_EQ(w.gameObject().layer(), Layers::WheelLayer);
    EXPECT_EQ(w.transform().parent()->gameObject().name, "Wheel Colliders");
    EXPECT_NEAR(w.radius, 0.35f, 0.01f) << "half the mesh's height";
    EXPECT_FLOAT_EQ(w.suspensionSpring.spring, 30000);
    EXPECT_FLOAT_EQ(w.sidewaysFriction.stiffness, 2);
    EXPECT_NEAR(w.transform().position().y, (*meshes[i])->transform().position().y + 0.125f, 1e-4f);
  }
}
// Outside the missions a destroyed car explodes a copy of its explosion and
// comes back a second later at a spawn point, whole, planning its way again.
// A car that no driving can free (here penned in on all four sides; in a
// match, beached on a ramp's lip with its driven wheels in the air) is put
// down at a spawn point after two back-outs that got nowhere.
TEST_F(TavikSmartAICarTest, ACarThatCannotDriveFreeIsPutBackAtASpawnPoint) {
  MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
  Floor();
  // The inner faces lie 2.95 ahead and behind (3.2 - 0.25) and 1.85 to each side (2.1 - 0.25),
  // leaving the car no room to turn out.
  Wall({0, 1.5f, 3.2f}, {5, 3, 0.5f});
  Wall({0, 1.5f, -3.2f}, {5, 3, 0.5f});
  Wall({2.1f, 1.5f, 0}, {0.5f, 3, 6});
  Wall({-2.1f, 1.5f, 0}, {0.5f, 3, 6});
  // The mesh is rebuilt after the floor and walls are in place and before a car plans on it.
  BuildNavMesh();
  TavikSmartAICar& car = FreeLevelCar({40, 0.1f, 40});
  float seconds = 0;
  while (seconds < 40 && Vector3::Distance(car.transform().position(), {40, 0.1f, 40}) > 3.0f) {
    // 50 steps are one second, so the position is looked at once a second. The spawn point is over
    // 50 m from the pen, so coming within 3 m of it soon after being penned in means the car was
    // put there.
    Steps(50);
    seconds += 1;
  }
  EXPECT_LT(seconds, 40) << "still penned in";
  EXPECT_GT(seconds, 10) << "it tried to drive free first";
  EXPECT_TRUE(Logged("could not drive free"));
  // Being moved is not enough: within five seconds it must leave the spawn point by more than 5 m,
  // which shows that its planning and driving work again.
  RunGameSeconds(5.0);
  EXPECT_GT(Vector3::Distance(car.transform().position(), {40, 0.1f, 40}), 5.0f) << "and drives on from there";
}

TEST_F(TavikSmartAICarTest, ADestroyedCarInFreeModeComesBackWholeAndDrivingASecondLater) {
  MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
  HudMenuManager& hud = Hud();
  Floor();
  BuildNavMesh();
  TavikSmartAICar& car = FreeLevelCar({40, 0.1f, 40});
  Steps(5);

  car.doDamage(200);
  EXPECT_TRUE(car.dead());
  EXPECT_EQ(hud.TotalEnemiesKilled, 1);
  // The kill counts at once, but the car is hidden only when the next step runs.
  Steps(1);
  EXPECT_FALSE(car.gameObject().activeSelf()) << "hidden by the exploding copy";
  RunGameSeconds(1.1);
  ASSERT_TRUE(car.gameObject().activeSelf());
  EXPECT_FALSE(car.dead());
  EXPECT_FLOAT_EQ(car.HP, 100);
  // The check comes about a tenth of a second after the return, so the margin allows for a little
  // settling or driving.
  EXPECT_LT(Vector3::Distance(car.transform().position(), {40, 0.1f, 40}), 2.0f);
  ASSERT_TRUE(car.pathAgent()->isActiveAndEnabled());
  // The path agent needs a step or two after being enabled before it has a velocity to report.
  Steps(2);
  EXPECT_GT(car.pathAgent()->desiredVelocity().magnitude(), 0.5f) << "it plans its way at once";
  EXPECT_TRUE(car.explosionController) << "its own explosion stays for the next time";
}
// The car's proximity volume reaches 3 m beyond its body: only the body
// counts for zones and the edge of the world, the volume feels cars alone.
TEST_F(TavikSmartAICarTest, OnlyTheCarsBodyEntersZonesItsProximityVolumeFeelsThePlayer) {
  // The target stands within 15 m of the car on purpose: if the edge counted as touched, the car
  // would die instead of being put back, and the check on dead() would show it.
  PlayerTarget({0, 0, 0});
  TavikSmartAICar& car = StartedCar({0, 0.05f, 0});
  GameObject& edge = Box("Edge", {0, 1, 5.2f}, {20, 4, 1}, true);  // 3 m ahead of the nose: inside the volume
  edge.tag = Tags::SurfaceCollider;
  GameObject& zone = Box("BrakeZone", {0, 1, -5.2f}, {20, 4, 1}, true);  // as far behind
  zone.AddComponent<TavikBrakeZone>();
  Steps(3);
  EXPECT_FALSE(car.dead());
  EXPECT_FALSE(car.inBrakeZone);

  GameObject& player = PlayerBody({3.2f, 0.5f, 0});  // beside the car, inside its volume
  player.SetLayer(Layers::PlayerCarLayer);
  // The kinematic body holds the player's car in place beside the AI car while still letting the
  // two meet as moving bodies.
  player.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  Steps(2);
  EXPECT_TRUE(car.preferAI) << "the player came close";
}
TEST_F(TavikSmartAICarTest, HoldingTheBallItDrivesAtItsSidesAimPointAndLettingGoBackToItsTarget) {
  StadiumController& stadium = GameObject::Create("Stadium").AddComponent<StadiumController>();
  stadium.AiHitPoint = GameObject::Create("AiHitPoint");
  stadium.PlayerAiHitPoint = GameObject::Create("PlayerAiHitPoint");
  GameObject& target = PlayerTarget({0, 0, 30});
  TavikSmartAICar& car = StartedCar();
  struct Case {
    bool teamMate;
    const char* aim;
  };
  // An opponent aims at AiHitPoint and a team-mate at PlayerAiHitPoint. Letting go must restore
  // the target each time, so the second case starts from the same state as the first.
  for (const Case& c : {Case{false, "AiHitPoint"}, Case{true, "PlayerAiHitPoint"}}) {
    car.isPlayerAI = c.teamMate;
    car.ContainBall(true);
    EXPECT_TRUE(car.isContainBall);
    ASSERT_TRUE(car.playerMain);
    EXPECT_EQ(car.playerMain->name, c.aim);
    car.ContainBall(false);
    EXPECT_EQ(car.playerMain.get(), &target);
  }
}

TEST_F(TavikSmartAICarTest, ASwitchingCarAlternatesItsTargetOrItsDestination) {
  struct Case {
    MConstants::GAME_MODES mode;
    float firstSwitch, period;
  };
  // Both modes switch first at 30 s; after that missions switch every 15 s and free mode every 30
  // s. The checks fall at 29.9, 30.1 and then one period later, at 45.1 or 60.1 s, close enough to
  // catch a switch that comes early or late.
  for (const Case& c : {Case{MConstants::GAME_MODES::LEVEL, 30, 15}, Case{MConstants::GAME_MODES::FREE, 30, 30}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Runtime::Get().Reset();
    MConstants::CurrentGameMode = c.mode;
    Floor();
    Runtime::Get().BeginBatch();
    LevelsManager& levels = GameObject::Create("Levels").AddComponent<LevelsManager>();
    Runtime::Get().EndBatch();
    GameObject& playerCar = GameObject::Create("PlayerCar");
    levels.player = playerCar;
    GameObject& target = PlayerTarget({0, 0, 30});
    TavikSmartAICar& car = Car({0, 0.05f, 0});
    // This is set before the car's first frame, so its switching clock runs from the start of the
    // game time counted below.
    car.isSemiFollowPlayer = true;
    const bool level = c.mode == MConstants::GAME_MODES::LEVEL;
    RunGameSeconds(c.firstSwitch - 0.1);
    EXPECT_FALSE(car.FollowPlayer);
    EXPECT_EQ(car.playerMain.get(), &target);
    RunGameSeconds(0.2);
    if (level) {
      EXPECT_TRUE(car.FollowPlayer) << "missions: it turns to chase";
    } else {
      EXPECT_FALSE(car.FollowPlayer);
      EXPECT_EQ(car.playerMain.get(), &playerCar) << "elsewhere: it hunts the player's car";
    }
    RunGameSeconds(c.period);
    EXPECT_FALSE(car.FollowPlayer);
    EXPECT_EQ(car.playerMain.get(), &target) << "and back";
    // One more period brings the next switch, at which a free-mode car would turn to the player's
    // car again; holding the ball must prevent that.
    car.ContainBall(true);
    RunGameSeconds(c.period);
    if (!level) {
      EXPECT_NE(car.playerMain.get(), &playerCar) << "holding the ball it keeps driving it";
    }
  }
}
}  // namespace
