// The computer-driven car: race opponents and mission enemies, soccer
// opponents and the player's team-mate, and the cars of free mode.
//
// It sits on the root of a car with a rigid body and four wheel colliders and
// does everything itself. Each game step: the engine works the wheels
// (torque from per-gear curves, brakes, steering narrowing with speed), the
// path agent on the navigation mesh says which way the waypoint loop or the
// chase target lies, six rays steer it round obstacles, a stuck car backs out
// and a rolled one rights itself, and anti-roll bars keep it level. Each
// frame: wheel meshes follow the suspension, the gears shift, the chassis
// leans, the tyres smoke and the skid sound follows the slip. In collisions
// it trades damage with the player's car; missiles hurt it; at no health it
// explodes and counts as a kill.
//
// The driving model (engine, gears, wheels, sounds, smoke, lean) lives in
// TavikSmartAICarDriving.cpp; navigation, contacts and damage here.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/ScalarCurve.h"
#include "platform/core/Vector3.h"

class AudioClip;
class AudioSource;
class EnemyScreenSpaceUIScript;
class ExplosionController;
class NavMeshAgent;
class ParticleEmitter;
class Prefab;
class Rigidbody;
class TavikWaypointsContainer;
class WheelCollider;

/// How hard an AI car drives and hits; each level sets its cars' own.
struct AICarSkill {
  float engineTorque = 750.0f;
  /// Top speed, the AI's speed figure, before the player's rank raises it.
  float maximumSpeed = 180.0f;
  /// Health the player loses when the car wins a collision.
  float damageToPlayer = 5.0f;
};

class TavikSmartAICar final : public Component {
 public:
  /// Driven wheels.
  enum class WheelType { FWD = 0, RWD = 1, AWD = 2 };

  /// Visible wheel meshes.
  Handle<GameObject> FrontLeftWheelTransform, FrontRightWheelTransform, RearLeftWheelTransform,
      RearRightWheelTransform;
  /// The four physics wheels; the front pair steers.
  Handle<WheelCollider> FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider,
      RearRightWheelCollider;
  /// Anti-roll bar stiffness, newtons per unit of travel difference.
  float antiRoll = 10000.0f;

  /// The loop to follow; without one, the first found in the scene at start.
  Handle<TavikWaypointsContainer> waypointsContainer;
  int currentWaypoint = 0;
  /// Layers the obstacle rays see.
  int obstacleLayers = ~0;
  int wideRayLength = 20;
  int tightRayLength = 20;
  int sideRayLength = 3;
  /// Centre-of-mass marker, a child of the car.
  Handle<GameObject> COM;
  /// In a speed-limit zone; the finish line also sets it once the car has finished.
  bool inBrakeZone = false;
  /// Times the waypoint loop wrapped round.
  int lap = 0;
  int totalWaypointPassed = 0;
  /// A waypoint this close counts as passed.
  int nextWaypointPassRadius = 20;
  /// The obstacle correction is strong enough to override the path.
  bool ignoreWaypointNow = false;
  /// While chasing, the path agent is restarted every step.
  bool isResetPath = false;
  WheelType _wheelTypeChoise = WheelType::FWD;

  /// One torque factor curve per gear, over `speed`.
  std::vector<ScalarCurve> engineTorqueCurve;
  float engineTorque = 750.0f;
  float brakeTorque = 1000.0f;
  float minimumEngineRPM = 1000.0f;
  float maximumEngineRPM = 6000.0f;
  /// Top speed, raised at start by the player's rank (capped at 200); the
  /// engine gives no torque at or above it.
  float maximumSpeed = 180.0f;
  /// Body velocity magnitude × 3.
  float speed = 0.0f;
  /// Current largest steer angle, degrees: narrows from its start value to
  /// `highSpeedSteerAngle` at `highSpeedSteerAngleAtSpeed`.
  float steerAngle = 20.0f;
  float highSpeedSteerAngle = 10.0f;
  float highSpeedSteerAngleAtSpeed = 80.0f;
  int currentGear = 0;
  int totalGears = 6;
  /// A gear change is running: no torque reaches the wheels.
  bool changingGear = false;
  /// Speed at which each gear is full; one per gear.
  std::vector<float> gearSpeed;

  const AudioClip* engineClip = nullptr;
  const AudioClip* skidClip = nullptr;
  std::vector<const AudioClip*> crashClips;
  /// Smoke emitter template copied onto every wheel (optional).
  const Prefab* wheelSmoke = nullptr;
  /// The body mesh that leans (optional).
  Handle<GameObject> chassis;
  bool info = false;

  /// Race lap counter kept by the finish line.
  int currentLap = 1;
  int currentCheckPointId = 0;
  /// Race timing in seconds of game time; `endTime` is a late default until
  /// the finish line writes it, so a car that never finishes ranks last.
  float startTime = 0.0f;
  float endTime = 0.0f;

  /// Current chase target, and the default one it returns to.
  Handle<GameObject> playerMain;
  Handle<GameObject> tempMain;
  /// Drive to `playerMain` instead of the waypoints.
  bool FollowPlayer = false;
  /// Switch targets periodically.
  bool isSemiFollowPlayer = false;
  /// The player's team-mate (soccer): never trades damage with the player.
  bool isPlayerAI = false;

  /// The floating health bar, which registers itself here.
  Handle<EnemyScreenSpaceUIScript> enemyUIScript;
  int maxHP = 100;
  float HP = 100.0f;
  float damage = 0.0f;
  /// Health the player loses when this car wins a collision.
  float damageToPlayer = 5.0f;
  Handle<ExplosionController> explosionController;
  /// The player is close: this car wins collisions with 8 less speed.
  bool preferAI = false;
  /// This car's magnet holds the ball.
  bool isContainBall = false;

  void ContainBall(bool pContainBall);
  /// The car has done its laps: it brakes to a stop and stays stopped,
  /// whatever brake zone it leaves or enters on the way.
  void FinishRace();
  bool raceFinished() const { return finished_; }
  /// Takes health off; at 0 or below the car is destroyed (once).
  void doDamage(float Damage);
  /// Puts the car back on the level (level mode) and stops its path agent.
  void ResetByPosiotion();
  void ToggleMode();
  void EnableDamage();
  void ResetPreferAI();
  void resetPathVariable();

  // The driving model.
  /// Torque for each driven wheel under the current inputs and gear.
  float ApplyWheelMotorTorque() const;
  float ApplyWheelBrakeTorque() const;
  /// The front wheels' steer angle under the current input, degrees.
  float ApplySteering() const;
  void ShiftGears();
  void WheelAlign();
  AudioSource& CreateAudioSource(const std::string& audioName, float minDistance, float volume,
                                 const AudioClip* audioClip, bool loop, bool playNow, bool destroyAfterFinished);
  /// Authoring aid: builds the four wheel colliders from the wheel meshes.
  void CreateWheelColliders();

  // What the navigation and the driving model hand each other; read by tests and the HUD.
  float steerInputValue() const { return steerInput; }
  float motorInputValue() const { return motorInput; }
  float brakeInputValue() const { return brakeInput; }
  bool isReversing() const { return reversing; }
  bool dead() const { return isDead; }
  bool damageEnabled() const { return isDamageEnabled; }
  float stuckTime() const { return resetTime; }
  NavMeshAgent* pathAgent() const;
  Rigidbody* body() const;

  const OperationTable& operations() const override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  friend class TavikSmartAICarTestAccess;

  bool finished_ = false;
  /// How far behind the ball this car lines up to play it, and where across the goal mouth it aims.
  float soccerRunUp_ = 7.0f;
  float soccerAim_ = 0.0f;
  /// The soccer plan has the car wait where it is (a keeper at its place).
  mutable bool soccerHold_ = false;
  /// Where the chase drives: the chase target, or in soccer a way to play the ball.
  Vector3 ChaseDestination() const;

  // Each game step.
  void Engine();
  void Navigation();
  void FixedRaycasts();
  void Resetting();
  void AntiRollBars();
  // Each frame.
  void SkidAudio();
  void ChassisLean();
  void WheelSmoke();
  Sequence ChangingGear(int gear);
  /// Checked once at start: the per-gear arrays cover every gear, the steer
  /// angle has a speed to narrow over, the wheels have suspension travel.
  void CheckDrivingData();
  /// Gears with both a full speed and a torque curve.
  int usableGears() const;
  void ApplyCenterOfMass();
  void ShowHealthPanel(bool show);
  bool IsPlayerCar(const GameObject& other) const;
  /// Picks the way to turn while backing out; `towards` is the path's wish in car axes.
  void BeginBackingOut(Vector3 towards);
  /// Pulls away on the held turn and plans the way on from where the car now is.
  void EndBackingOut();
  /// The last resort for a car that driving cannot free (beached on a ramp's
  /// lip with its driven wheels in the air): it is put down at a spawn point
  /// out of the player's sight, as a fallen-off car is. Once a match at most,
  /// and never while the player can see the car. False when it is not put back.
  bool PutBackOnItsWay();
  /// The player's car faces this car from near enough to see it.
  bool InPlayersView() const;
  Vector3 DesiredDirection() const;

  Handle<Rigidbody> rigid;
  std::vector<Handle<WheelCollider>> allWheelColliders;
  float newInputSteer = 0.0f;
  bool raycasting = false;
  float resetTime = 0.0f;
  float resetNavigation = 0.0f;
  bool reversing = false;
  // Backing out is a turn held from start to end: the nose swings to this side
  // (-1 left, +1 right) while the car backs and it pulls away on the opposite
  // lock, as a driver does a three-point turn. A backing out that ends where
  // it began turns the other way next time.
  float recoveryTurn = 0.0f;
  Vector3 recoveryStart;
  float turnOutTime = 0.0f;  // seconds left of the pull away after backing out
  int failedBackOuts = 0;    // back-outs in a row that got nowhere
  bool putBack = false;      // the car has been put back once this match
  // A car shoved against another, or rocking in a corner, can show speed while
  // going nowhere: it is stuck too once it has not left this spot for a while.
  Vector3 progressAnchor;
  float timeWithoutProgress = 0.0f;
  bool isInPlayerContact = false;
  float steerInput = 0.0f, motorInput = 0.0f, brakeInput = 0.0f;
  float maximumSpeedInBrakeZone = 0.0f;
  Handle<NavMeshAgent> navigator;
  Handle<GameObject> navigatorObject;
  float engineRPM = 0.0f;
  float defsteerAngle = 0.0f;
  float acceleration = 0.0f;
  float lastVelocity = 0.0f;
  Handle<AudioSource> engineAudio, skidAudio, crashAudio;
  float rotationValueFL = 0.0f, rotationValueFR = 0.0f, rotationValueRL = 0.0f, rotationValueRR = 0.0f;
  std::vector<Handle<ParticleEmitter>> wheelParticles;
  float horizontalLean = 0.0f, verticalLean = 0.0f;
  bool isFollowingPlayerVehicles = false;
  bool isDead = false;
  bool isDamageEnabled = true;
};
