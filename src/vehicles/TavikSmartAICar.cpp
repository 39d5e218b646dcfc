/*
 * Turns a car's surroundings into steering, throttle and brake inputs, and settles what
 * collisions, triggers and damage do to it. In each physics step Navigation blends the path
 * agent's wish with the ray correction that FixedRaycasts left the step before; Resetting then
 * watches for a car that gets nowhere and switches `reversing`, which the next Navigation obeys.
 * ChaseDestination picks the spot a chasing car heads for, using a soccer plan while the target is
 * the default one. Contact and trigger handlers leave flags such as `isInPlayerContact` and
 * `inBrakeZone` for the steps to read. Start creates the path agent that all of this steers by.
 */
#include "vehicles/TavikSmartAICar.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <string>

#include "combat/EnemyScreenSpaceUIScript.h"
#include "combat/ExplosionController.h"
#include "combat/PlayerDamage.h"
#include "match/HudMenuManager.h"
#include "match/LevelsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleEmitter.h"
#include "match/Level.h"
#include "soccer/MagnetBallController.h"
#include "soccer/SoccerDriver.h"
#include "soccer/StadiumController.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"
#include "vehicles/TavikBrakeZone.h"
#include "vehicles/TavikWaypointsContainer.h"

namespace {
// Driving rules, in the car's speed figure (body speed × 3) and seconds.
constexpr float kStuckSpeed = 15.0f;
// Both limits are read against the same timer, `resetTime`: reversing starts at 4 and ends at 7,
// so a back-out that stays slow lasts about 3 seconds.
constexpr float kStuckTimeToReverse = 4.0f;
constexpr float kStuckTimeToStopReversing = 7.0f;
constexpr float kSpeedThatEndsReversing = 25.0f;
constexpr float kPathRecoverySpeed = 2.0f;
constexpr float kPathRecoveryTime = 4.0f;
constexpr float kHardCorneringSpeed = 25.0f;
constexpr float kBrakeZoneCrawlSpeed = 5.0f;
constexpr float kSelfRightingSpeed = 5.0f;
// With the player at 60 and `preferAI` set, a car doing 53 wins the collision, since 53 is above
// 60 - 8 = 52.
constexpr float kPreferAIMargin = 8.0f;
constexpr float kSurfaceKillDistance = 15.0f;
// A wedged car backs out with at least this throttle, however hard the
// obstacle rays pull the throttle down.
constexpr float kMinimumReverseThrottle = 1.0f;
// After backing out the car pulls away on the opposite lock for this long.
constexpr float kTurnOutSeconds = 1.5f;
// A backing out that leaves the car closer than this to where it began got nowhere.
constexpr float kRecoveryProgress = 1.5f;
// So many back-outs in a row that got nowhere, and the car is put back on its way.
constexpr int kBackOutsBeforeRescue = 2;
// The player sees what lies this near and this nearly ahead (degrees off the heading).
constexpr float kSightDistance = 120.0f;
constexpr float kSightAngle = 50.0f;
// A car that has stayed within this distance of one spot for kNoProgressSeconds counts as stuck.
constexpr float kProgressDistance = 1.5f;
constexpr float kNoProgressSeconds = 2.0f;
constexpr float kCrawlSpeed = 10.0f;
constexpr float kPinnedSpeed = 1.0f;
constexpr float kMinimumCrawlThrottle = 0.5f;
// Each car's run-up behind the ball lies between these, metres, drawn once per match.
constexpr float kShortestRunUp = 4.0f;
constexpr float kLongestRunUp = 10.0f;
// Each car aims for its own spot of the goal mouth, up to this far from its middle, metres.
constexpr float kAimSpread = 4.5f;

// One feeler of the obstacle check. The length is a pointer to a member, so the shared table still
// reads each car's own ray lengths.
struct ObstacleRay {
  float angle;         // degrees about the car's up axis, positive to the right
  int TavikSmartAICar::*length;
  float correction;    // steering at zero distance, fading to 0 at the ray's end
  Quaternion::HalfAngle turn = Quaternion::HalfAngleOf(angle);  // worked out once: every car casts it every step
};
// Corrections push away from the side that was hit: rays to the right (positive angle) carry
// negative steering, which is left. Keep the pairs mirrored, or cars will drift to one side near
// obstacles.
const ObstacleRay kObstacleRays[] = {
    {25.0f, &TavikSmartAICar::wideRayLength, -0.5f}, {-25.0f, &TavikSmartAICar::wideRayLength, 0.5f},
    {7.0f, &TavikSmartAICar::tightRayLength, -1.0f}, {-7.0f, &TavikSmartAICar::tightRayLength, 1.0f},
    {90.0f, &TavikSmartAICar::sideRayLength, -1.0f}, {-90.0f, &TavikSmartAICar::sideRayLength, 1.0f},
};

bool IsPlayerObject(const GameObject& o) { return o.CompareTag(Tags::Player) || o.CompareTag(Tags::PlayerCollider); }
}  // namespace

const OperationTable& TavikSmartAICar::operations() const {
  // The names match the strings this class passes to Invoke, so rename both together.
  static const OperationTable table = OperationTable::Of<TavikSmartAICar>({
      {"ToggleMode", &TavikSmartAICar::ToggleMode},
      {"EnableDamage", &TavikSmartAICar::EnableDamage},
      {"ResetPreferAI", &TavikSmartAICar::ResetPreferAI},
      {"resetPathVariable", &TavikSmartAICar::resetPathVariable},
  });
  return table;
}

NavMeshAgent* TavikSmartAICar::pathAgent() const { return navigator.get(); }
Rigidbody* TavikSmartAICar::body() const { return rigid.get(); }

// Gives the car a fresh life each time it is switched on. Clearing `isDead` is what lets a car
// that comes back be destroyed, and counted, again.
void TavikSmartAICar::OnEnable() {
  isDead = false;
  HP = 100.0f;
  startTime = Time::time();
  endTime = Time::time() + static_cast<float>(Random::Range(800, 1000));
  // A gear change cut short by the car being switched off must not leave it without drive.
  changingGear = false;
}

void TavikSmartAICar::Start() {
  currentLap = 1;
  rigid = gameObject().GetComponent<Rigidbody>();
  allWheelColliders.clear();
  for (WheelCollider* wheel : gameObject().GetComponentsInChildren<WheelCollider>(true)) allWheelColliders.push_back(wheel);
  if (!waypointsContainer) waypointsContainer = GameObject::FindObjectOfType<TavikWaypointsContainer>();

  // Both loops start playing at once; the skid loop begins at volume 0, so it is running but
  // silent.
  if (engineClip) engineAudio = CreateAudioSource("engineSound", 5.0f, 1.0f, engineClip, true, true, false);
  if (skidClip) skidAudio = CreateAudioSource("skidSound", 5.0f, 0.0f, skidClip, true, true, false);
  if (wheelSmoke) {
    for (const Handle<WheelCollider>& wheel : allWheelColliders) {
      GameObject& smoke = Instantiate(*wheelSmoke, transform().position(), transform().rotation(), &wheel->transform());
      smoke.transform().SetLocalPosition(Vector3::zero());
      ParticleEmitter* emitter = smoke.GetComponentInChildren<ParticleEmitter>(true);
      if (emitter) emitter->emitting = false;
      // Pushed even when no emitter was found, so that `wheelParticles` keeps the same order and
      // length as `allWheelColliders`.
      wheelParticles.push_back(emitter);
    }
  }

  // The agent sits on a child object and serves as a compass: the code reads its desired velocity
  // and drives the wheels itself. Its speed of 1 keeps that velocity on the scale of the steering
  // and throttle inputs.
  GameObject& navigatorChild = GameObject::Create("Navigator", &transform());
  navigatorChild.transform().SetLocalPosition(Vector3::zero());
  NavMeshAgent& agent = navigatorChild.AddComponent<NavMeshAgent>();
  agent.radius = 1.0f;
  agent.speed = 1.0f;
  agent.height = 1.0f;
  agent.avoidancePriority = 99;
  navigatorObject = navigatorChild;
  navigator = agent;

  ApplyCenterOfMass();
  if (rigid) rigid->maxAngularVelocity = 3.0f;
  // Keeps the authored angle, because `steerAngle` itself narrows with speed while driving.
  defsteerAngle = steerAngle;
  if (PlayerDataController::Instance) {
    const int rank = PlayerDataController::Instance->playerData.Rank;
    // Each rank adds a tenth of the authored speed: 180 at rank 1 gives 198, and rank 2 would give
    // 216 but is held at 200.
    maximumSpeed = std::min(maximumSpeed + (maximumSpeed / 10.0f) * static_cast<float>(rank), 200.0f);
  }
  // `tempMain` remembers the default target. ToggleMode and ContainBall go back to it, and
  // ChaseDestination compares against it to tell whether the car is after the ball.
  playerMain = tempMain = GameObject::FindWithTag(Tags::PlayerTarget);
  if (isSemiFollowPlayer) Invoke("ToggleMode", 30.0f);
  // Drawn per car, so that cars playing the same ball do not all line up on one spot and aim at
  // one point.
  soccerRunUp_ = Random::Range(kShortestRunUp, kLongestRunUp);
  soccerAim_ = Random::Range(-kAimSpread, kAimSpread);
  CheckDrivingData();
}

void TavikSmartAICar::ApplyCenterOfMass() {
  // The marker's local position is scaled by the car's own scale: a marker at y -0.5 on a car
  // scaled by 2 gives -1.
  if (rigid && COM) rigid->SetCenterOfMass(Vector3::Scale(COM->transform().localPosition(), transform().localScale()));
}

int TavikSmartAICar::usableGears() const {
  // The shortest of the three wins: 6 gears with 5 speeds and 6 curves leave 5 usable. The outer
  // maximum turns a negative `totalGears` into 0.
  return std::max(0, std::min({totalGears, static_cast<int>(gearSpeed.size()), static_cast<int>(engineTorqueCurve.size())}));
}

// Gathers the problems into a single error line naming the car, and logs nothing when there are
// none. It reports only; the car drives on with what it has.
void TavikSmartAICar::CheckDrivingData() {
  std::string problems;
  if (usableGears() < totalGears)
    problems += " " + std::to_string(totalGears) + " gears but " + std::to_string(gearSpeed.size()) +
                " gear speeds and " + std::to_string(engineTorqueCurve.size()) + " torque curves (the missing gears are not used);";
  if (highSpeedSteerAngleAtSpeed <= 0.0f) problems += " no speed for the high-speed steer angle (it is used at once);";
  for (const Handle<WheelCollider>* wheel :
       {&FrontLeftWheelCollider, &FrontRightWheelCollider, &RearLeftWheelCollider, &RearRightWheelCollider})
    if (*wheel && (*wheel)->suspensionDistance <= 0.0f)
      problems += " wheel " + (*wheel)->gameObject().name + " has no suspension travel (its anti-roll bar is idle);";
  if (!problems.empty()) Debug::LogError(gameObject().name + ":" + problems);
}

// The order matters. Navigation runs before the rays and before Resetting, so it works with the
// obstacle correction and the `reversing` state of the previous step.
void TavikSmartAICar::FixedUpdate() {
  Engine();
  Navigation();
  FixedRaycasts();
  Resetting();
  AntiRollBars();
}

// Works out the three inputs for this step: sets the agent's destination, reads back the direction
// it wants, picks a steering rule, then throttle and brake, and finally moves on to the next
// waypoint. A chasing car needs a container with waypoints too, since both checks below return
// before the inputs are touched.
void TavikSmartAICar::Navigation() {
  if (!playerMain) playerMain = tempMain = GameObject::FindWithTag(Tags::PlayerTarget);
  TavikWaypointsContainer* container = waypointsContainer.get();
  if (!container) {
    Debug::LogError("Waypoints Container Couldn't Found!");
    return;
  }
  const int count = static_cast<int>(container->waypoints.size());
  if (count == 0) {
    Debug::LogError("Waypoints Container Doesn't Have Any Waypoints!");
    return;
  }
  if (currentWaypoint < 0 || currentWaypoint >= count) currentWaypoint = 0;  // the loop was changed under us
  const GameObject* waypoint = container->waypoints[currentWaypoint].get();
  // An empty waypoint slot falls back to the car's own position. The distance is then 0, so the
  // slot counts as passed in this step and the car goes on to the next one.
  Vector3 waypointPosition = waypoint ? waypoint->transform().position() : transform().position();
  // The waypoint is taken at the car's height, so one placed above or below the road can still be
  // reached.
  const Vector3 toWaypoint =
      transform().InverseTransformPoint({waypointPosition.x, transform().position().y, waypointPosition.z});

  NavMeshAgent* agent = navigator.get();
  if (agent) {
    if (!FollowPlayer) {
      agent->SetDestination(waypointPosition);
    } else {
      // The destination has to be set after this restart, because ResetPath drops the path the
      // agent had.
      if (isResetPath) {
        agent->SetEnabled(false);
        agent->SetEnabled(true);
        agent->ResetPath();
      }
      if (playerMain) agent->SetDestination(ChaseDestination());
    }
  }
  // In car axes: x is the wish to the right, z the wish forward.
  const Vector3 d = DesiredDirection();

  // The first rule that applies wins: backing out, pulling away afterwards, dodging an obstacle,
  // then following the path. With `recoveryTurn` +1 the wheels go left (-1) while backing, which
  // swings the nose right, then right (+1) while pulling away. The ray correction is added in each
  // case.
  if (reversing)
    steerInput = Mathf::Clamp(-recoveryTurn + newInputSteer, -1.0f, 1.0f);
  else if (turnOutTime > 0.0f)
    steerInput = Mathf::Clamp(recoveryTurn + newInputSteer, -1.0f, 1.0f);
  else if (ignoreWaypointNow)
    steerInput = Mathf::Clamp(newInputSteer, -1.0f, 1.0f);
  else
    steerInput = Mathf::Clamp(d.x + newInputSteer, -1.0f, 1.0f);

  if (inBrakeZone) {
    const float limit = maximumSpeedInBrakeZone;
    if (limit <= 0.0f) {
      // A finished car (or a zone without a limit): stop.
      brakeInput = speed < kBrakeZoneCrawlSpeed ? 0.0f : 1.0f;
      motorInput = 0.0f;
    } else {
      // The excess as a share of the limit: at 75 in a zone of 50 it is 0.5, so the car brakes at
      // half and its throttle is capped at half. At 100 it brakes fully with no throttle.
      const float over = (speed - limit) / limit;
      brakeInput = speed < kBrakeZoneCrawlSpeed ? 0.0f : Mathf::Lerp(0.0f, 1.0f, over);
      // Below crawl speed the throttle has a floor of 0.5, so a car slowed by the zone does not
      // come to rest inside it.
      const float least = speed < kBrakeZoneCrawlSpeed ? 0.5f : 0.0f;
      motorInput = Mathf::Clamp(std::fabs(d.z), least, Mathf::Lerp(1.0f, 0.0f, over));
    }
  } else {
    // From speed 25 up the car brakes as hard as it steers: steering of 0.6 gives a brake of 0.6.
    // Slower than that it turns without braking.
    brakeInput = speed >= kHardCorneringSpeed ? std::fabs(steerInput) : 0.0f;
    // Throttle falls as the path bends away. A wish of x 0.6 and z 0.8 gives 0.2, lifted to the
    // floor of 0.5; an obstacle correction of 0.4 then takes off 0.2, leaving 0.3.
    motorInput = Mathf::Clamp(std::fabs(d.z) - std::fabs(d.x), 0.5f, 1.0f) - 0.5f * std::fabs(newInputSteer);
    // Near obstacles the correction slows the car; crawling, it keeps enough
    // throttle to turn away from them instead of stalling against them.
    if (speed < kCrawlSpeed) motorInput = std::max(motorInput, kMinimumCrawlThrottle);
    // The car's top speed, which the level sets by how good a driver it is.
    if (speed > maximumSpeed) motorInput = 0.0f;
  }
  // Comes after both branches, so it also overrides the lower throttle of a brake zone or of the
  // top speed limit.
  if (reversing) motorInput = std::max(motorInput, kMinimumReverseThrottle);
  // A keeper at its place stands there.
  if (soccerHold_ && !reversing) {
    motorInput = 0.0f;
    brakeInput = 1.0f;
  }

  // Waypoints are counted while chasing too. The new index takes effect in the next step, as this
  // step's destination is already set.
  if (toWaypoint.magnitude() < static_cast<float>(nextWaypointPassRadius)) {
    ++currentWaypoint;
    ++totalWaypointPassed;
    if (currentWaypoint >= count) {
      currentWaypoint = 0;
      ++lap;
    }
  }
}

// Casts the six feelers, fanned out in the car's own tilted plane, and adds up their corrections
// into `newInputSteer` for the next Navigation.
void TavikSmartAICar::FixedRaycasts() {
  // From the car's world position, at the height of the front wheels.
  Vector3 origin = transform().position();
  if (FrontLeftWheelCollider) origin.y = FrontLeftWheelCollider->transform().position().y;
  const Vector3 up = transform().up();
  const Vector3 forward = transform().forward();

  constexpr size_t kRays = std::size(kObstacleRays);
  std::array<Ray, kRays> rays;
  for (size_t i = 0; i < kRays; ++i)
    rays[i] = {origin, Quaternion::AngleAxis(kObstacleRays[i].turn, up) * forward,
               static_cast<float>(this->*kObstacleRays[i].length)};
  std::array<RaycastHit, kRays> hits;
  Physics::RaycastEach(rays, hits, obstacleLayers, QueryTriggers::Ignore, rigid.get());
  float steer = 0.0f;
  bool hitAny = false;
  for (size_t i = 0; i < kRays; ++i) {
    const RaycastHit& hit = hits[i];
    if (!hit.collider || hit.collider->transform().IsChildOf(transform())) continue;  // nothing, or a part of this car
    // Nearer means stronger. With 20 long rays, a hit at 5 on the right wide ray gives -0.375 and
    // one at 10 on the right tight ray gives -0.5; the sum of -0.875 passes 0.5, so the path is
    // ignored.
    steer += Mathf::Lerp(kObstacleRays[i].correction, 0.0f, hit.distance / rays[i].maxDistance);
    hitAny = true;
  }
  raycasting = hitAny;
  // Must fall back to 0 when nothing is hit, or the last dodge would go on steering the car.
  newInputSteer = hitAny ? steer : 0.0f;
  ignoreWaypointNow = hitAny && std::fabs(newInputSteer) > 0.5f;
}

// Watches for a car that is stuck and drives the back-out through `resetTime`, restarts a path
// agent that leaves the car standing, and rights a rolled car.
void TavikSmartAICar::Resetting() {
  const float dt = Time::fixedDeltaTime();
  const float forwardVelocity = rigid ? transform().InverseTransformDirection(rigid->velocity()).z : 0.0f;
  const Vector3 here = transform().position();
  // The anchor moves only once the car has left its 1.5 circle, so rocking to and fro inside it
  // still adds up as time without progress.
  if (Vector3::Distance(here, progressAnchor) > kProgressDistance) {
    progressAnchor = here;
    timeWithoutProgress = 0.0f;
  } else {
    timeWithoutProgress += dt;
  }
  // A keeper standing at its place is waiting, not stuck.
  if (soccerHold_) {
    // All three are cleared, so that the wait does not count towards backing out once the keeper
    // sets off again.
    progressAnchor = here;
    timeWithoutProgress = 0.0f;
    resetTime = 0.0f;
  }
  const bool goingNowhere = timeWithoutProgress > kNoProgressSeconds;
  // Three ways to count as stuck: slow and not rolling forward, touching the player, or showing
  // speed without leaving the spot.
  if ((speed <= kStuckSpeed && forwardVelocity < 1.0f) || isInPlayerContact || goingNowhere) {
    resetTime += dt;
    // Pushing against the player's car, or pushing and not moving at all
    // (nose against a wall, the ball pinned): give up sooner.
    const bool pinned = speed < kPinnedSpeed && motorInput > 0.0f && !reversing;
    // Together with the line above, time runs at 2.5 times its pace, so reversing starts after
    // about 1.6 seconds instead of 4. The check against 4 keeps the back-out itself at normal
    // pace.
    if (resetTime <= kStuckTimeToReverse && (isInPlayerContact || pinned)) resetTime += 1.5f * dt;
  }

  // This timer is separate from `resetTime` and is not cleared when the car picks up speed, so
  // short slow spells add up to the 4 seconds.
  if (speed < kPathRecoverySpeed) {
    resetNavigation += dt;
    if (resetNavigation > kPathRecoveryTime) {
      resetNavigation = 0.0f;
      if (NavMeshAgent* agent = navigator.get()) {
        agent->ResetPath();
        agent->SetEnabled(false);
        agent->SetEnabled(true);
        if (playerMain) agent->SetDestination(playerMain->transform().position());
      }
      Invoke("resetPathVariable", 0.5f);
    }
  }

  // Kept to notice the step in which reversing starts or ends, so that each handler below runs
  // once per change.
  const bool wasReversing = reversing;
  if (resetTime >= kStuckTimeToReverse) reversing = true;
  // Also clears the stuck time of a car driving normally at 25 or more. Touching the player holds
  // this off, so a back-out goes on until the cars part.
  if ((resetTime >= kStuckTimeToStopReversing || speed >= kSpeedThatEndsReversing) && !isInPlayerContact) {
    resetTime = 0.0f;
    reversing = false;
  }
  // Counted down before EndBackingOut sets it, so the pull away gets its full time.
  turnOutTime = std::max(0.0f, turnOutTime - dt);
  if (reversing && !wasReversing) BeginBackingOut(DesiredDirection());
  if (!reversing && wasReversing) EndBackingOut();

  const Vector3 euler = transform().localEulerAngles();
  // The roll angle is read as 0 to 360, so leaning 70 degrees the other way shows as 290; between
  // 60 and 300 is more than 60 to either side. Heading and pitch are kept, and the speed check
  // leaves a fast tumbling car alone.
  if (euler.z > 60.0f && euler.z < 300.0f && speed <= kSelfRightingSpeed)
    transform().SetLocalEulerAngles({euler.x, euler.y, 0.0f});
}

// Needs `playerMain` to be set, which Navigation checks first. `soccerHold_` is cleared at the top
// so that the early returns cannot leave a car standing on an old plan.
Vector3 TavikSmartAICar::ChaseDestination() const {
  soccerHold_ = false;
  const Vector3 chased = playerMain->transform().position();
  // In soccer the default target rides on the ball: play it rather than ram it.
  if (MConstants::CurrentGameMode != MConstants::GAME_MODES::SOCCER_MODE || playerMain != tempMain) return chased;
  const StadiumController* stadium = StadiumController::instance.get();
  LevelsManager* levels = LevelsManager::instance.get();
  const GameObject* ball = levels ? levels->RocketBall.get() : nullptr;
  const GameObject* playerAim = stadium ? stadium->PlayerAiHitPoint.get() : nullptr;
  const GameObject* aiAim = stadium ? stadium->AiHitPoint.get() : nullptr;
  // Without the ball or either goal point there is nothing to plan with, so the car drives
  // straight at its target. Past this line `levels` is not null, because the ball came from it;
  // the code below relies on that.
  if (!ball || !playerAim || !aiAim) return chased;
  // The two goal points swap roles with the car's side. `nearestOther` starts 1000 away from the
  // target, so a real car near the ball replaces it.
  RivalView view{.car = transform().position(),
                 .carForward = transform().forward(),
                 .ball = ball->transform().position(),
                 .attackGoal = (isPlayerAI ? playerAim : aiAim)->transform().position() + Vector3{soccerAim_, 0, 0},
                 .ownGoal = (isPlayerAI ? aiAim : playerAim)->transform().position(),
                 .nearestOther = chased + Vector3{1000, 0, 0},
                 .magnetBall = MConstants::MagnetMode == MConstants::SOCCER_MODE::MAGNET,
                 .runUp = soccerRunUp_,
                 .pitchHalfWidth = stadium->pitchHalfWidth,
                 .pitchHalfLength = stadium->pitchHalfLength};
  // Keeps whichever car is closest to the ball, with its velocity.
  const auto consider = [&](const GameObject& car) {
    const Vector3 at = car.transform().position();
    if (Vector3::Distance(at, view.ball) >= Vector3::Distance(view.nearestOther, view.ball)) return;
    view.nearestOther = at;
    const Rigidbody* body = car.GetComponent<Rigidbody>();
    view.nearestOtherVelocity = body ? body->velocity() : Vector3::zero();
  };
  // The rivals keep goal against a carrier: the one of them playing the ball
  // nearest their goal, if another plays it too.
  if (!isPlayerAI && view.magnetBall)
    if (const Level* level = levels->CurrentLevel()) {
      int players = 0;
      bool nearest = true;
      const float mine = Vector3::Distance(view.car, view.ownGoal);
      for (const Handle<TavikSmartAICar>& handle : level->smartCarList) {
        const TavikSmartAICar* other = handle.get();
        if (!other || other->isPlayerAI || !other->gameObject().activeInHierarchy()) continue;
        // Rivals carrying the ball or chasing the player's car have another target, so they are
        // not counted as playing the ball.
        if (!other->FollowPlayer || other->playerMain != other->tempMain) continue;
        ++players;
        if (other != this && Vector3::Distance(other->transform().position(), view.ownGoal) < mine) nearest = false;
      }
      // This car counts itself, so a lone rival gives 1 and does not keep goal. With rivals 20 and
      // 35 from their goal, the one at 20 becomes keeper.
      view.keeper = nearest && players >= 2;
    }
  if (isPlayerAI) {
    if (const Level* level = levels->CurrentLevel())
      for (const Handle<TavikSmartAICar>& handle : level->smartCarList)
        if (const TavikSmartAICar* other = handle.get(); other && !other->isPlayerAI && other->gameObject().activeInHierarchy())
          consider(other->gameObject());
  } else if (const GameObject* player = levels->player.get()) {
    consider(*player);
  }
  if (const MagnetBallController* magnet = ball->GetComponent<MagnetBallController>();
      magnet && magnet->magnetInZone && magnet->magnetTrans) {
    // Held by the other side: the player's car, or an AI car of the other side.
    const GameObject& holder = magnet->magnetTrans->transform().root().gameObject();
    const TavikSmartAICar* car = holder.GetComponent<TavikSmartAICar>();
    // An AI holder is an opponent when its side differs. A holder without this component is taken
    // as the player's car, which is the other side only for the rivals.
    view.ballHeldByOther = car ? car->isPlayerAI != isPlayerAI : !isPlayerAI;
  }
  const RivalPlan plan = PlanRival(view);
  soccerHold_ = plan.hold;
  return plan.target;
}

// Without an agent the wish is zero: steering is then left to the ray correction, and outside
// brake zones the throttle falls to its floor.
Vector3 TavikSmartAICar::DesiredDirection() const {
  const NavMeshAgent* agent = navigator.get();
  return transform().InverseTransformDirection(agent ? agent->desiredVelocity() : Vector3::zero());
}

void TavikSmartAICar::BeginBackingOut(Vector3 towards) {
  const Vector3 here = transform().position();
  // Backing with the wheels turned away from the way on swings the nose towards it.
  float turn = towards.x < 0.0f ? -1.0f : 1.0f;
  // A turn of 0 means there is no earlier back-out to compare with. Starting again within 1.5 of
  // the last start flips the turn, so the car tries the other side.
  if (recoveryTurn != 0.0f && Vector3::Distance(here, recoveryStart) < kRecoveryProgress) {
    turn = -recoveryTurn;
    // The count is 0 at the first back-out, 1 at the second from the same spot and 2 at the third,
    // which asks for the rescue. A successful rescue has already cleared the recovery state, so
    // returning here keeps it from being written again; a refused one goes on with the flipped
    // turn.
    if (++failedBackOuts >= kBackOutsBeforeRescue && PutBackOnItsWay()) return;
  } else {
    failedBackOuts = 0;
  }
  recoveryTurn = turn;
  recoveryStart = here;
  turnOutTime = 0.0f;
}

void TavikSmartAICar::EndBackingOut() {
  turnOutTime = kTurnOutSeconds;
  // The old path led into whatever held the car.
  if (NavMeshAgent* agent = navigator.get()) {
    agent->SetEnabled(false);
    agent->SetEnabled(true);
    agent->ResetPath();
  }
}

bool TavikSmartAICar::InPlayersView() const {
  const LevelsManager* levels = LevelsManager::instance.get();
  const GameObject* player = levels ? levels->player.get() : nullptr;
  if (!player) return false;
  const Vector3 toCar = transform().position() - player->transform().position();
  // Distance and angle alone decide; walls in between are not considered. At 100 away and 30
  // degrees off the player's heading the car counts as seen, at 130 it does not.
  return toCar.magnitude() < kSightDistance && Vector3::Angle(player->transform().forward(), toCar) < kSightAngle;
}

// Clears the whole recovery state before moving the car, so the next step drives forward from the
// spawn point instead of resuming the back-out.
bool TavikSmartAICar::PutBackOnItsWay() {
  LevelsManager* levels = LevelsManager::instance.get();
  if (!levels || levels->SpwanPoints.empty() || putBack || InPlayersView()) return false;
  putBack = true;
  failedBackOuts = 0;
  recoveryTurn = 0.0f;
  turnOutTime = 0.0f;
  resetTime = 0.0f;
  reversing = false;
  Debug::Log(gameObject().name + " could not drive free and is put back at a spawn point");
  levels->SpanEnemy(gameObject());
  // Done after the move, so the car does not carry its old motion into the new place.
  if (Rigidbody* body = rigid.get()) {
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
  }
  // Taken from the new position, so that progress is measured from where the car now stands.
  progressAnchor = transform().position();
  timeWithoutProgress = 0.0f;
  if (NavMeshAgent* agent = navigator.get()) {
    agent->ResetPath();
    agent->SetEnabled(false);
    agent->SetEnabled(true);
  }
  return true;
}

// Reschedules itself, so a single call starts a lasting cycle. In level mode it swaps between
// chase and route every 15 seconds; elsewhere it swaps the chase target every 30.
void TavikSmartAICar::ToggleMode() {
  if (MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL) {
    FollowPlayer = !FollowPlayer;
    Invoke("ToggleMode", 15.0f);
    return;
  }
  // A car holding the ball has the goal as its target, which must not be swapped away. The timer
  // carries on regardless.
  if (!isContainBall) {
    isFollowingPlayerVehicles = !isFollowingPlayerVehicles;
    GameObject* playerCar = LevelsManager::instance ? LevelsManager::instance->player.get() : nullptr;
    playerMain = isFollowingPlayerVehicles && playerCar ? Handle<GameObject>(playerCar) : tempMain;
  }
  Invoke("ToggleMode", 30.0f);
}

// With the ball the target becomes the goal this car attacks. As that is no longer `tempMain`,
// ChaseDestination skips the soccer plan and the car drives straight for it.
void TavikSmartAICar::ContainBall(bool pContainBall) {
  isContainBall = pContainBall;
  if (!pContainBall) {
    playerMain = tempMain;
    return;
  }
  if (StadiumController* stadium = StadiumController::instance.get()) {
    const Handle<GameObject>& aim = isPlayerAI ? stadium->PlayerAiHitPoint : stadium->AiHitPoint;
    if (aim) playerMain = aim;
  }
}

// Reuses the brake zone rule in Navigation, where a limit of 0 means full brake down to crawl
// speed and no throttle. `finished_` keeps the trigger handlers from changing that limit.
void TavikSmartAICar::FinishRace() {
  finished_ = true;
  inBrakeZone = true;
  maximumSpeedInBrakeZone = 0.0f;  // no limit to crawl at: a full stop
}

void TavikSmartAICar::EnableDamage() { isDamageEnabled = true; }
void TavikSmartAICar::ResetPreferAI() { preferAI = false; }
void TavikSmartAICar::resetPathVariable() { isResetPath = false; }

bool TavikSmartAICar::IsPlayerCar(const GameObject& other) const { return IsPlayerObject(other); }

void TavikSmartAICar::OnCollisionEnter(const Collision& collision) {
  // The crash sound below reads contact 0, so a collision without contacts has to leave here.
  if (collision.contactCount() == 0) return;
  const GameObject& other = collision.gameObject();
  const GameObject& otherCollider = collision.collider->gameObject();
  const float impact = collision.relativeVelocity.magnitude();
  if ((IsPlayerCar(other) || IsPlayerCar(otherCollider)) && isDamageEnabled) {
    if (impact > 1.0f && !isPlayerAI) {
      // Closes damage for a second, so one crash with several contacts is settled once.
      isDamageEnabled = false;
      Invoke("EnableDamage", 1.0f);
      const float playerSpeed = HudMenuManager::PlayerSpeed;
      // The faster car wins. At equal speeds this car loses, unless `preferAI` gives it the
      // margin.
      if (speed > playerSpeed || (preferAI && speed > playerSpeed - kPreferAIMargin)) {
        if (HudMenuManager::instance) HudMenuManager::instance->doDamage(damageToPlayer);
      } else if (PlayerDamage::instance) {
        doDamage(PlayerDamage::instance->damage);
      }
    }
  } else if ((other.CompareTag(Tags::Missile) || otherCollider.CompareTag(Tags::Missile)) && !isPlayerAI) {
    // The player's missiles hurt only the other side.
    const float levelShare = std::min(static_cast<float>(MConstants::CurrentLevelNumber) * 10.0f * 0.6f, 60.0f);
    // Later levels soften missiles: with `maxHP` 100, level 5 takes off 30 and a hit costs 70;
    // from level 10 on the share stays at 60 and a hit costs 40.
    doDamage(static_cast<float>(maxHP) - levelShare);
    if (LevelsManager::instance) LevelsManager::instance->PlayMissileImpactSound();
  }
  const Collider* own = collision.GetContact(0).thisCollider;
  // Light touches and contacts on the wheels make no crash sound, so landing on the tyres stays
  // quiet.
  if (impact > 5.0f && !crashClips.empty() && own && own->gameObject().layer() != Layers::WheelLayer) {
    const AudioClip* clip = crashClips[static_cast<size_t>(Random::Range(0, static_cast<int>(crashClips.size())))];
    crashAudio = CreateAudioSource("crashSound", 5.0f, 1.0f, clip, false, true, true);
  }
}

void TavikSmartAICar::OnCollisionStay(const Collision& collision) {
  // Set while touching and cleared on exit. Resetting uses it to count stuck time faster and to
  // keep a back-out going.
  if (IsPlayerCar(collision.gameObject()) || IsPlayerCar(collision.collider->gameObject())) isInPlayerContact = true;
}

void TavikSmartAICar::OnCollisionExit(const Collision& collision) {
  if (IsPlayerCar(collision.gameObject()) || IsPlayerCar(collision.collider->gameObject())) isInPlayerContact = false;
}

void TavikSmartAICar::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (IsPlayerCar(o)) preferAI = true;
  if (o.CompareTag(Tags::SurfaceCollider)) {
    // Leaving the track close to the chased target costs the car its life, as 200 is more than the
    // 100 it starts with. Farther away it is just put back.
    if (playerMain && Vector3::Distance(transform().position(), playerMain->transform().position()) <= kSurfaceKillDistance)
      doDamage(200.0f);
    else
      ResetByPosiotion();
  }
  if (const TavikBrakeZone* zone = o.GetComponent<TavikBrakeZone>(); zone && !finished_) {
    inBrakeZone = true;
    maximumSpeedInBrakeZone = zone->targetSpeed;
  }
}

void TavikSmartAICar::OnTriggerExit(Collider& other) {
  GameObject& o = other.gameObject();
  // The advantage lingers for half a second, so a hit just after the cars part still counts with
  // it.
  if (IsPlayerCar(o)) Invoke("ResetPreferAI", 0.5f);
  if (o.GetComponent<TavikBrakeZone>() && !finished_) {
    // There is one limit, not a stack: entering a zone replaces it and leaving a zone clears it,
    // so zones should not overlap.
    maximumSpeedInBrakeZone = 0.0f;
    inBrakeZone = false;
  }
}

void TavikSmartAICar::ShowHealthPanel(bool show) {
  EnemyScreenSpaceUIScript* bar = enemyUIScript.get();
  if (bar && bar->healthPanel) bar->healthPanel->SetActive(show);
}

void TavikSmartAICar::doDamage(float Damage) {
  HP -= Damage;
  // `isDead` stays set until OnEnable, so further hits on a destroyed car do not count another
  // kill or explode it twice.
  if (HP > 0.0f || isDead) {
    ShowHealthPanel(true);
    return;
  }
  isDead = true;
  // A team-mate lost is no enemy destroyed.
  if (HudMenuManager::instance && !isPlayerAI) HudMenuManager::instance->EnemyKilled();
  ShowHealthPanel(false);
  LevelsManager* levels = LevelsManager::instance.get();
  if (MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL) {
    if (explosionController) explosionController->Explode();
  } else {
    // The car comes back: it keeps its own explosion intact for next time.
    if (explosionController) explosionController->ExplodeCopy();
    if (levels) levels->SpawnSpecialEnemy(gameObject());
  }
  if (levels) levels->PlayMissileImpactSound();
}

// Only level mode moves the car; the path agent is restarted in the other modes as well.
void TavikSmartAICar::ResetByPosiotion() {
  if (MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL && LevelsManager::instance)
    LevelsManager::instance->SpanEnemy(gameObject());
  // The car stands somewhere new: plan afresh from there instead of driving blind.
  if (NavMeshAgent* agent = navigator.get()) {
    agent->ResetPath();
    agent->SetEnabled(false);
    agent->SetEnabled(true);
  }
}
