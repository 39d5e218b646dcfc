// The player-drivable car: engine with a torque curve and an automatic
// gearbox, brakes and handbrake, steering that narrows with speed, nitrous
// with a reserve, the handling preset's driving aids, wheel visuals, engine
// and skid sounds. A car left on its roof is put back on its wheels. It drives four WheelColliders and the Rigidbody on its
// object; its inputs are fields that the on-screen control set (or a
// built-in driver) writes each frame and the car reads every game step.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/render/EnabledList.h"
#include "platform/vehicle/CarSettings.h"

class AudioSource;
class Collider;
class GameObject;
class Rigidbody;
class WheelCollider;

enum class DriveLayout { RearWheels, FrontWheels, AllWheels };

/// What makes one car feel unlike another. Speeds are speed figures
/// (metres per second × 3.6), torques newton-metres.
struct CarTuning {
  float maxEngineTorque = 300.0f;  // at the torque curve's peak
  float minEngineRPM = 900.0f;
  float maxEngineRPM = 7000.0f;
  /// The engine stops pushing at this speed; the gearing is set so that top
  /// gear reaches it just below the red line.
  float maxSpeed = 160.0f;
  float reverseMaxSpeed = 40.0f;
  std::array<float, 5> gearRatios{3.4f, 2.2f, 1.6f, 1.2f, 0.95f};
  float shiftUpRPM = 6300.0f;
  float shiftDownRPM = 2800.0f;
  /// Seconds without drive while a gear changes.
  float shiftTime = 0.2f;
  DriveLayout drive = DriveLayout::RearWheels;
  float brakeTorque = 2600.0f;  // per wheel at full brake
  float handbrakeTorque = 5000.0f;  // rear wheels
  float lowSpeedSteerAngle = 36.0f;  // degrees at a stand-still
  float highSpeedSteerAngle = 9.0f;  // degrees at highSpeedSteerAngleAtSpeed and above
  float highSpeedSteerAngleAtSpeed = 120.0f;
  /// Degrees per second the front wheels turn.
  float steerSpeed = 220.0f;
  /// Newtons per (metre per second) squared pressing the car down.
  float downforce = 1.5f;
  /// Newtons per unit of suspension compression difference across an axle.
  float antiRoll = 9000.0f;
  /// Tyre grip before the preset's factor.
  float grip = 1.0f;
  /// Centre of mass in the car's local space.
  Vector3 centerOfMass{0.0f, 0.2f, 0.0f};
  bool useNOS = true;
  float nosDrainPerSecond = 30.0f;   // reserve units while boosting (reserve 0..100)
  float nosRefillPerSecond = 7.0f;
  /// Extra top speed at the strongest boost (2.5).
  float nosExtraSpeed = 40.0f;
  /// The handling used when the preset is Custom.
  HandlingDef customHandling{.frontGrip = 1.2f, .rearGrip = 1.2f, .steeringHelper = 0.3f, .stabilityHelper = 0.5f,
                             .tractionHelper = 0.6f, .antiLock = true};
};

class CarController final : public Component {
 public:
  /// Wheel order everywhere: front left, front right, rear left, rear right.
  enum Wheel { FrontLeft, FrontRight, RearLeft, RearRight, kWheelCount };
  static constexpr float kMaxBoost = 2.5f;
  /// The boost reported only while the reserve is above this.
  static constexpr float kMinNosReserve = 5.0f;

  explicit CarController(CarTuning tuning = {}) : tuning(tuning) {}

  CarTuning tuning;
  std::array<Handle<WheelCollider>, kWheelCount> wheels;
  /// The visual of each wheel, placed where its collider says every frame.
  std::array<Handle<GameObject>, kWheelCount> wheelModels;

  /// The player drives this car: the on-screen controls feed only such cars.
  bool canControl = false;

  // Inputs, written by the control set or a built-in driver, read every game step.
  float gasInput = 0.0f;       // 0..1
  float brakeInput = 0.0f;     // 0..1; held at a stand-still it engages reverse
  float steerInput = 0.0f;     // -1 (left) .. 1 (right)
  float handbrakeInput = 0.0f; // 0..1
  float boostInput = 1.0f;     // 1 (none) .. 2.5 (full nitrous)

  /// Nitrous reserve, 0..100.
  float NoS = 100.0f;

  /// Velocity magnitude × 3.6, updated every game step.
  float speed() const { return speed_; }
  /// The boost that acts: boostInput while nitrous is on, the reserve is above
  /// 5 and the gas at least 0.5; otherwise 1.
  float effectiveBoostInput() const;
  /// The pedal that brakes, 0..1: the brake, or the gas while reversing (it
  /// slows the car backing up). The brake lights follow it.
  float brakingInput() const { return reversing_ ? gasInput : brakeInput; }
  float engineRPM() const { return engineRPM_; }
  /// 0 for reverse, 1.. for the forward gears.
  int currentGear() const { return reversing_ ? 0 : gear_ + 1; }
  bool reversing() const { return reversing_; }
  /// The car's body, or nullptr.
  Rigidbody* rigid() const;

  /// Damage hook for the car's events: the game takes 100 health off the player.
  void sendCarDamage();

  /// Every car controller of the scene, in scene order.
  static std::vector<CarController*> FindAll();
  /// The controller on this object or an ancestor (a script anywhere on the car).
  static CarController* Of(const GameObject& object);
  /// The controller on a collider's root object.
  static CarController* OfCollider(const Collider& collider);
  /// The enabled controllers, in no particular order; kept without allocating per frame.
  static const std::vector<CarController*>& enabledCars() { return enabledCars_.items(); }

  const OperationTable& operations() const override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  friend class EnabledList<CarController>;
  void UpdateGearbox(float dt, float forwardSpeed);
  void ApplyDrive(float forwardSpeed, const HandlingDef& handling);
  void ApplySteering(float dt, Vector3 localVelocity, const HandlingDef& handling);
  void ApplyAids(Rigidbody& body, Vector3 localVelocity, const HandlingDef& handling);
  void ApplyAntiRoll(Rigidbody& body);
  /// Puts a car that has lain overturned for a while back on its wheels, heading kept.
  void RightIfOverturned(Rigidbody& body, float dt);
  void UpdateNitrous(float dt);
  /// The pedal that drives the car: the gas, or the brake while reversing.
  float Throttle() const { return reversing_ ? brakeInput : gasInput; }
  float TorqueCurve(float rpm) const;
  /// 1 well below the speed limit (the top speed, raised by the boost; the
  /// reverse top speed), falling to 0 at it.
  float SpeedLimiter(float forwardSpeed) const;
  float GearRatio() const;

  static inline EnabledList<CarController> enabledCars_;
  size_t enabledIndex_ = EnabledList<CarController>::kNone;

  Handle<Rigidbody> body_;
  Handle<AudioSource> engineSound_, skidSound_;
  float speed_ = 0.0f;
  float engineRPM_ = 0.0f;
  float finalDrive_ = 1.0f;
  float wheelRadius_ = 0.35f;
  float steerAngle_ = 0.0f;  // degrees, before the steering helper
  float shiftTimer_ = 0.0f;
  float overturnedSeconds_ = 0.0f;
  float slip_ = 0.0f;
  float spinGuard_ = 0.0f;  // 0 up to a drift's slide angle, 1 at a spin's  // strongest tyre slip of the last step, 0..1, for the skid sound
  int gear_ = 0;
  bool reversing_ = false;
  std::array<float, kWheelCount> baseForwardStiffness_{};
  std::array<float, kWheelCount> baseSidewaysStiffness_{};
};
