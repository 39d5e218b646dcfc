#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/RenderSystem.h"
#include "platform/vehicle/CarHooks.h"

namespace {
constexpr float kToSpeedFigure = 3.6f;
// Below this speed figure a held brake turns into reverse, and gas out of it.
constexpr float kReverseEngageSpeed = 2.0f;
// Inputs below this count as released.
constexpr float kInputDeadZone = 0.1f;
// The traction helper at full strength lets through this share of the torque
// the tyre can put down, so the driven wheels stay below their grip peak.
constexpr float kTractionShare = 0.9f;
// And this share of its cap while a tyre spins past its peak, until it grips again.
constexpr float kSpinningShare = 0.5f;
// Top gear reaches the top speed at this share of the red line; the engine
// pushes a driven wheel no faster than the red line allows in the gear, fading
// out over the last of it.
constexpr float kTopGearRevs = 0.95f;
constexpr float kRevLimitFade = 0.03f;
// The engine's push fades over this many speed units below the speed limit.
constexpr float kSpeedLimitFade = 5.0f;
// The anti-lock brake lets through this share of the brake the tyre can hold,
// and this share of that while a wheel locks all the same.
constexpr float kBrakeShare = 0.95f;
constexpr float kLockedShare = 0.5f;
// The rear grip that a full handbrake leaves.
constexpr float kHandbrakeRearGrip = 0.55f;
// Newton-metres per driven wheel of engine braking with the gas released.
constexpr float kEngineBraking = 60.0f;
// Holds a car at rest with no input, so it does not creep on a slope.
constexpr float kParkingBrake = 400.0f;
// Nitrous push at full boost, metres per second squared.
constexpr float kNosAcceleration = 3.0f;
// Yaw acceleration per radian per second of unwanted yaw, at full stability help.
constexpr float kYawDamping = 7.0f;
// Slide angles (degrees, between where the car points and where it goes) of
// a drift, and of a slide about to become a spin.
constexpr float kDriftAngle = 25.0f;
constexpr float kSpinAngle = 40.0f;
// At a spin's angle: the extra yaw damping, and the share of the turn the
// tyres could give that the helper no longer allows.
constexpr float kSpinYawDamping = 25.0f;
constexpr float kSpinYawCut = 0.5f;
// A car on its roof or side, all but stopped, for this long is put back on its wheels.
constexpr float kRightingSeconds = 3.0f;
constexpr float kOverturnedUp = 0.3f;  // the car's up axis below this height counts as overturned
constexpr float kRightingMaxSpeed = 5.0f;
// Tyre slips at which the skid sound starts and reaches full volume.
constexpr float kSkidSideSlipStart = 0.12f, kSkidSideSlipFull = 0.45f;  // radians
constexpr float kSkidForwardSlipStart = 0.3f, kSkidForwardSlipFull = 0.8f;

bool IsFront(int wheel) { return wheel == CarController::FrontLeft || wheel == CarController::FrontRight; }

bool IsDriven(DriveLayout drive, int wheel) {
  switch (drive) {
    case DriveLayout::FrontWheels: return IsFront(wheel);
    case DriveLayout::RearWheels: return !IsFront(wheel);
    case DriveLayout::AllWheels: return true;
  }
  return false;
}

/// The most torque a wheel's tyre can put down (or hold under braking) at its load.
float TyreTorque(const WheelCollider& wheel, const WheelHit& hit) {
  return hit.force * wheel.forwardFriction.extremumValue * wheel.forwardFriction.stiffness * wheel.radius;
}

/// A positional looping sound on the car, started with the car.
AudioSource& AddLoop(GameObject& car, const AudioClip& clip, float volume) {
  AudioSource& source = car.AddComponent<AudioSource>();
  source.clip = &clip;
  source.loop = true;
  source.spatialBlend = 1.0f;
  source.minDistance = 6.0f;
  source.volume = volume;
  return source;
}

/// Suspension compression 0 (extended or in the air) .. 1 (fully compressed).
float Compression(const WheelCollider& wheel) {
  WheelHit hit;
  if (!wheel.GetGroundHit(hit) || wheel.suspensionDistance <= 0.0f) return 0.0f;
  const Transform& t = wheel.transform();
  const float distance = Vector3::Dot(t.TransformPoint(wheel.center) - hit.point, t.up()) - wheel.radius;
  return 1.0f - Mathf::Clamp01(distance / wheel.suspensionDistance);
}
}  // namespace

const OperationTable& CarController::operations() const {
  static const OperationTable table = OperationTable::Of<CarController>({{"sendCarDamage", &CarController::sendCarDamage}});
  return table;
}

float CarController::effectiveBoostInput() const {
  if (tuning.useNOS && NoS > kMinNosReserve && gasInput >= 0.5f) return boostInput;
  return 1.0f;
}

Rigidbody* CarController::rigid() const { return body_.get() ? body_.get() : gameObject().GetComponent<Rigidbody>(); }

void CarController::sendCarDamage() {
  if (CarHooks::sendDamage) CarHooks::sendDamage();
}

std::vector<CarController*> CarController::FindAll() { return GameObject::FindObjectsOfType<CarController>(); }

CarController* CarController::Of(const GameObject& object) { return object.GetComponentInParent<CarController>(); }

CarController* CarController::OfCollider(const Collider& collider) {
  return collider.transform().root().gameObject().GetComponent<CarController>();
}

void CarController::Awake() {
  body_ = gameObject().GetComponent<Rigidbody>();
  if (Rigidbody* body = body_.get()) body->SetCenterOfMass(tuning.centerOfMass);
  for (int i = 0; i < kWheelCount; ++i) {
    if (WheelCollider* w = wheels[i].get()) {
      baseForwardStiffness_[i] = w->forwardFriction.stiffness;
      baseSidewaysStiffness_[i] = w->sidewaysFriction.stiffness;
      wheelRadius_ = w->radius;
    }
  }
  // Gearing from the top speed: top gear reaches maxSpeed just below the red line.
  const float wheelSpin = tuning.maxSpeed / kToSpeedFigure / std::max(wheelRadius_, 0.05f);  // rad/s
  const float engineSpin = tuning.maxEngineRPM * kTopGearRevs * 2.0f * Mathf::PI / 60.0f;
  finalDrive_ = engineSpin / (wheelSpin * tuning.gearRatios.back());
  engineRPM_ = tuning.minEngineRPM;

  const SynthesizedClips& clips = SynthesizedClips::Get();
  engineSound_ = AddLoop(gameObject(), clips.engineLoop, 0.4f);
  skidSound_ = AddLoop(gameObject(), clips.skidLoop, 0.0f);
}

void CarController::OnEnable() { enabledCars_.Add(*this); }

void CarController::OnDisable() { enabledCars_.Remove(*this); }

void CarController::Start() {
  if (AudioSource* s = engineSound_.get()) s->Play();
  if (AudioSource* s = skidSound_.get()) s->Play();
}

float CarController::TorqueCurve(float rpm) const {
  // A broad hump: 55% at idle, the peak at 65% of the red line, 75% at the red line.
  const float x = Mathf::InverseLerp(tuning.minEngineRPM, tuning.maxEngineRPM, rpm);
  const float peak = 0.65f;
  const float d = x < peak ? (peak - x) / peak : (x - peak) / (1.0f - peak);
  return x < peak ? 1.0f - 0.45f * d * d : 1.0f - 0.25f * d * d;
}

float CarController::GearRatio() const { return reversing_ ? tuning.gearRatios.front() : tuning.gearRatios[gear_]; }

void CarController::FixedUpdate() {
  Rigidbody* body = body_.get();
  if (!body) return;
  const float dt = Time::fixedDeltaTime();
  const Vector3 velocity = body->velocity();
  speed_ = velocity.magnitude() * kToSpeedFigure;
  const Vector3 localVelocity = transform().InverseTransformDirection(velocity);
  const float forwardSpeed = localVelocity.z * kToSpeedFigure;

  const int preset = CarSettings::handlingPreset;
  const HandlingDef& handling =
      preset == static_cast<int>(HandlingPreset::Custom) ? tuning.customHandling : CarSettings::Preset(preset);
  for (int i = 0; i < kWheelCount; ++i) {
    WheelCollider* w = wheels[i].get();
    if (!w) continue;
    float grip = tuning.grip * (IsFront(i) ? handling.frontGrip : handling.rearGrip);
    w->forwardFriction.stiffness = baseForwardStiffness_[i] * grip;
    if (!IsFront(i)) grip *= Mathf::Lerp(1.0f, kHandbrakeRearGrip, handbrakeInput);
    w->sidewaysFriction.stiffness = baseSidewaysStiffness_[i] * grip;
  }

  // Past a drift's angle the engine lets go and the stability helper takes
  // hold, so that no preset lets a slide become a spin.
  const float slide = std::fabs(std::atan2(localVelocity.x, std::fabs(localVelocity.z))) * Mathf::Rad2Deg;
  spinGuard_ = speed_ > kToSpeedFigure * 2.0f ? Mathf::InverseLerp(kDriftAngle, kSpinAngle, slide) : 0.0f;

  UpdateNitrous(dt);
  UpdateGearbox(dt, forwardSpeed);
  ApplyDrive(forwardSpeed, handling);
  ApplySteering(dt, localVelocity, handling);
  ApplyAids(*body, localVelocity, handling);
  ApplyAntiRoll(*body);
  RightIfOverturned(*body, dt);

  // Published last, after the car's own work.
  if (CarHooks::publishSpeed) CarHooks::publishSpeed(speed_);
}

void CarController::RightIfOverturned(Rigidbody& body, float dt) {
  const bool overturned = transform().up().y < kOverturnedUp && speed_ < kRightingMaxSpeed;
  overturnedSeconds_ = overturned ? overturnedSeconds_ + dt : 0.0f;
  if (overturnedSeconds_ < kRightingSeconds) return;
  overturnedSeconds_ = 0.0f;
  Vector3 heading = transform().forward();
  heading.y = 0.0f;
  if (heading.sqrMagnitude() < 0.01f) heading = Vector3::Cross(transform().right(), Vector3::up());
  transform().SetPositionAndRotation(transform().position() + Vector3::up(), Quaternion::LookRotation(heading));
  body.SetVelocity(Vector3::zero());
  body.SetAngularVelocity(Vector3::zero());
}

void CarController::UpdateNitrous(float dt) {
  const float boost = effectiveBoostInput();
  if (boost > 1.0f)
    NoS = std::max(0.0f, NoS - tuning.nosDrainPerSecond * dt * (boost - 1.0f) / (kMaxBoost - 1.0f));
  else
    NoS = std::min(100.0f, NoS + tuning.nosRefillPerSecond * dt);
}

void CarController::UpdateGearbox(float dt, float forwardSpeed) {
  // Reverse: a held brake at a stand-still backs up; gas drives forward again.
  if (!reversing_ && brakeInput > kInputDeadZone && gasInput < kInputDeadZone && forwardSpeed < kReverseEngageSpeed) {
    reversing_ = true;
    gear_ = 0;
  } else if (reversing_ && gasInput > kInputDeadZone && forwardSpeed > -kReverseEngageSpeed) {
    reversing_ = false;
    gear_ = 0;
  }

  // The engine follows the driven wheels through the gearbox, and revs freely
  // on the gas while the clutch slips at low speed.
  float wheelRPM = 0.0f;
  int driven = 0;
  for (int i = 0; i < kWheelCount; ++i) {
    if (WheelCollider* w = wheels[i].get(); w && IsDriven(tuning.drive, i)) {
      wheelRPM += std::fabs(w->rpm());
      ++driven;
    }
  }
  if (driven > 0) wheelRPM /= static_cast<float>(driven);
  const float throttle = Throttle();
  const float coupled = wheelRPM * GearRatio() * finalDrive_;
  const float clutch = tuning.minEngineRPM + (tuning.maxEngineRPM - tuning.minEngineRPM) * 0.4f * throttle;
  const float target = Mathf::Clamp(std::max(coupled, clutch), tuning.minEngineRPM, tuning.maxEngineRPM);
  engineRPM_ = Mathf::Lerp(engineRPM_, target, dt * 10.0f);

  if (shiftTimer_ > 0.0f) {
    shiftTimer_ -= dt;
    return;
  }
  if (reversing_) return;
  // Shifts follow the road speed, not the wheels, so a spinning wheel does not shift up.
  const float roadRPM = std::fabs(forwardSpeed) / kToSpeedFigure / std::max(wheelRadius_, 0.05f) * 60.0f /
                        (2.0f * Mathf::PI) * finalDrive_;
  const int lastGear = static_cast<int>(tuning.gearRatios.size()) - 1;
  if (roadRPM * tuning.gearRatios[gear_] > tuning.shiftUpRPM && gear_ < lastGear && throttle > kInputDeadZone) {
    ++gear_;
    shiftTimer_ = tuning.shiftTime;
  } else if (gear_ > 0 && roadRPM * tuning.gearRatios[gear_] < tuning.shiftDownRPM) {
    // Only when the lower gear will not run past the upshift point.
    if (roadRPM * tuning.gearRatios[gear_ - 1] < tuning.shiftUpRPM * 0.9f) {
      --gear_;
      shiftTimer_ = tuning.shiftTime * 0.5f;
    }
  }
}

float CarController::SpeedLimiter(float forwardSpeed) const {
  const float boost = effectiveBoostInput();
  const float limit = reversing_ ? tuning.reverseMaxSpeed
                                 : tuning.maxSpeed + tuning.nosExtraSpeed * (boost - 1.0f) / (kMaxBoost - 1.0f);
  return Mathf::Clamp01((limit - std::fabs(forwardSpeed)) / kSpeedLimitFade);
}

void CarController::ApplyDrive(float forwardSpeed, const HandlingDef& handling) {
  const float throttle = Throttle();
  const float brake = brakingInput();
  const float gearing = GearRatio() * finalDrive_;
  float engineTorque = 0.0f;
  if (shiftTimer_ <= 0.0f)
    engineTorque = throttle * tuning.maxEngineTorque * TorqueCurve(engineRPM_) * gearing * SpeedLimiter(forwardSpeed) *
                   (1.0f - spinGuard_);
  if (reversing_) engineTorque = -engineTorque;

  int driven = 0;
  for (int i = 0; i < kWheelCount; ++i) driven += wheels[i] && IsDriven(tuning.drive, i);
  const bool atRest = std::fabs(forwardSpeed) < 1.0f && throttle < kInputDeadZone;

  for (int i = 0; i < kWheelCount; ++i) {
    WheelCollider* w = wheels[i].get();
    if (!w) continue;
    WheelHit hit;
    const bool grounded = w->GetGroundHit(hit);
    float motor = 0.0f;
    float braking = brake * tuning.brakeTorque * (IsFront(i) ? 1.0f : 0.7f);
    if (handling.antiLock && grounded) {
      braking = std::min(braking, TyreTorque(*w, hit) * kBrakeShare);
      if (hit.forwardSlip < -w->forwardFriction.extremumSlip) braking *= kLockedShare;
    }
    if (IsDriven(tuning.drive, i)) {
      motor = engineTorque / static_cast<float>(std::max(driven, 1));
      // Rev limit: no push on a wheel that turns the engine past its red line,
      // on the ground or in the air.
      const float revs = std::fabs(w->rpm()) * gearing / tuning.maxEngineRPM;
      motor *= Mathf::Clamp01((1.0f - revs) / kRevLimitFade);
      if (grounded && handling.tractionHelper > 0.0f) {
        // Traction help: a hard cap below what the tyre can put down (nearer
        // to it the weaker the help), lower while the tyre spins past its peak.
        float cap = TyreTorque(*w, hit) * kTractionShare / handling.tractionHelper;
        if (std::fabs(hit.forwardSlip) > w->forwardFriction.extremumSlip) cap *= kSpinningShare;
        motor = std::copysign(std::min(std::fabs(motor), cap), motor);
      }
      if (throttle < kInputDeadZone) braking += kEngineBraking;
    }
    if (!IsFront(i)) braking += handbrakeInput * tuning.handbrakeTorque;
    if (atRest && brake < kInputDeadZone) braking = std::max(braking, kParkingBrake);
    w->motorTorque = motor;
    w->brakeTorque = braking;
  }
}

void CarController::ApplySteering(float dt, Vector3 localVelocity, const HandlingDef& handling) {
  const float t = Mathf::Clamp01(speed_ / std::max(tuning.highSpeedSteerAngleAtSpeed, 1.0f));
  const float maxAngle = Mathf::Lerp(tuning.lowSpeedSteerAngle, tuning.highSpeedSteerAngle, t);
  steerAngle_ = Mathf::MoveTowards(steerAngle_, Mathf::Clamp(steerInput, -1.0f, 1.0f) * maxAngle, tuning.steerSpeed * dt);
  float angle = steerAngle_;
  // Steering helper: lean the front wheels into a slide, towards where the car is going.
  if (localVelocity.z > 2.0f) {
    const float slideAngle = std::atan2(localVelocity.x, localVelocity.z) * Mathf::Rad2Deg;
    angle += handling.steeringHelper * slideAngle;
  }
  angle = Mathf::Clamp(angle, -tuning.lowSpeedSteerAngle, tuning.lowSpeedSteerAngle);
  if (WheelCollider* w = wheels[FrontLeft].get()) w->steerAngle = angle;
  if (WheelCollider* w = wheels[FrontRight].get()) w->steerAngle = angle;
}

void CarController::ApplyAids(Rigidbody& body, Vector3 localVelocity, const HandlingDef& handling) {
  int grounded = 0;
  float slip = 0.0f;
  for (const Handle<WheelCollider>& handle : wheels) {
    WheelHit hit;
    if (WheelCollider* w = handle.get(); w && w->GetGroundHit(hit)) {
      ++grounded;
      slip = std::max({slip, Mathf::InverseLerp(kSkidSideSlipStart, kSkidSideSlipFull, std::fabs(hit.sidewaysSlip)),
                       Mathf::InverseLerp(kSkidForwardSlipStart, kSkidForwardSlipFull, std::fabs(hit.forwardSlip))});
    }
  }
  slip_ = speed_ > 5.0f || gasInput > 0.5f ? slip : 0.0f;
  if (grounded < 2) return;

  const Vector3 up = transform().up();
  const float v = localVelocity.z;
  body.AddForce(-up * (tuning.downforce * v * v));

  // Stability helper: damp the yaw that the steering does not ask for; at
  // full strength in a slide about to become a spin, whatever the preset.
  const float stability = std::max(handling.stabilityHelper, spinGuard_);
  if (stability > 0.0f && std::fabs(v) > 1.0f) {
    float wheelbase = 2.5f;
    if (wheels[FrontLeft] && wheels[RearLeft])
      wheelbase = std::max(0.5f, Vector3::Distance(wheels[FrontLeft]->transform().position(),
                                                   wheels[RearLeft]->transform().position()));
    // The yaw the steering asks for, no more than the tyres can turn the car at this speed.
    const float tyreGrip = tuning.grip * std::min(handling.frontGrip, handling.rearGrip);
    // (At the car's whole speed: in a slide its forward speed understates how fast it goes.)
    // Near a spin it allows less than the path bends, so the slide closes again.
    const float gripLimit = tyreGrip * Physics::gravity().magnitude() / std::max(speed_ / kToSpeedFigure, std::fabs(v)) *
                            (1.0f - kSpinYawCut * spinGuard_);
    const float wanted = Mathf::Clamp(v * std::tan(steerAngle_ * Mathf::Deg2Rad) / wheelbase, -gripLimit, gripLimit);
    const float yaw = Vector3::Dot(body.angularVelocity(), up);
    // Only yaw beyond that (or against it) is damped; the helper never adds any.
    const float excess = yaw - Mathf::Clamp(yaw, std::min(0.0f, wanted), std::max(0.0f, wanted));
    body.AddTorque(up * (-excess * (stability * kYawDamping + spinGuard_ * kSpinYawDamping)), ForceMode::Acceleration);
  }

  // Nitrous gives a push of its own on top of the extra torque.
  // It fades out at the nitrous top speed, as the engine's push does.
  const float boost = effectiveBoostInput();
  if (boost > 1.0f && !reversing_) {
    const float push = kNosAcceleration * (boost - 1.0f) / (kMaxBoost - 1.0f);
    body.AddForce(transform().forward() * (push * SpeedLimiter(localVelocity.z * kToSpeedFigure)), ForceMode::Acceleration);
  }
}

void CarController::ApplyAntiRoll(Rigidbody& body) {
  const Vector3 up = transform().up();
  for (int axle = 0; axle < kWheelCount; axle += 2) {
    WheelCollider* left = wheels[axle].get();
    WheelCollider* right = wheels[axle + 1].get();
    if (!left || !right) continue;
    // The more compressed side is lifted and the other pressed down, against the roll.
    const float force = (Compression(*left) - Compression(*right)) * tuning.antiRoll;
    if (force == 0.0f) continue;
    if (left->isGrounded()) body.AddForceAtPosition(up * force, left->transform().position());
    if (right->isGrounded()) body.AddForceAtPosition(-up * force, right->transform().position());
  }
}

void CarController::Update() {
  // The wheel models only show where the wheels sit: with nothing drawn they stay put.
  if (RenderSystem::drawing())
    for (int i = 0; i < kWheelCount; ++i) {
      WheelCollider* w = wheels[i].get();
      GameObject* model = wheelModels[i].get();
      if (!w || !model) continue;
      Vector3 position;
      Quaternion rotation;
      w->GetWorldPose(position, rotation);
      model->transform().SetPositionAndRotation(position, rotation);
    }
  const float dt = Time::deltaTime();
  if (AudioSource* engine = engineSound_.get()) {
    const float rev = Mathf::InverseLerp(tuning.minEngineRPM, tuning.maxEngineRPM, engineRPM_);
    engine->pitch = 0.8f + 1.2f * rev;
    const float throttle = Throttle();
    engine->volume = Mathf::Lerp(engine->volume, 0.35f + 0.5f * throttle, dt * 5.0f);
  }
  if (AudioSource* skid = skidSound_.get()) {
    skid->volume = Mathf::Lerp(skid->volume, slip_, dt * 10.0f);
    skid->pitch = 0.9f + 0.25f * slip_;
  }
}
