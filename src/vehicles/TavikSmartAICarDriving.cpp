// The AI car's driving model: how the steering, throttle and brake that its
// navigation sets become wheel steer angles and torques, the gears, the
// anti-roll bars, and the car's wheels, sounds, smoke and chassis lean.
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSystem.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
// ChangingGear waits this long between raising changingGear and setting the new gear, so each
// shift costs a quarter of a second without drive.
constexpr float kGearChangeSeconds = 0.25f;
// Above the top speed the engine's torque fades out over this share of it.
constexpr float kTopSpeedFade = 0.05f;
// Yaw torque at full steering and full throttle. AntiRollBars scales it by both inputs, so
// steering 0.5 at throttle 0.5 gives 500.
constexpr float kYawAssistTorque = 2000.0f;
// Limit in degrees, either way, on the pitch and roll that ChassisLean gives the body model.
constexpr float kMaxLean = 3.0f;
// Both slip limits are shared by the skid sound and the tyre smoke, so a change here moves the two
// together.
constexpr float kSidewaysSlipThreshold = 0.25f;
constexpr float kForwardSlipThreshold = 0.5f;

/// How far down the wheel hangs, 0 fully compressed to 1 at full droop.
float Travel(const WheelCollider& wheel, bool& grounded) {
  // The contact point is taken into the wheel's own space, where it lies below the centre and y is
  // negative. With radius 0.4, suspension distance 0.25 and contact at y = -0.525, the result is
  // 0.125 / 0.25 = 0.5. A wheel in the air counts as full droop, and grounded is set on every
  // path, so callers can rely on it.
  WheelHit hit;
  grounded = wheel.GetGroundHit(hit);
  if (!grounded || wheel.suspensionDistance <= 0.0f) return 1.0f;
  const float h = wheel.transform().InverseTransformPoint(hit.point).y;
  return (-h - wheel.radius) / wheel.suspensionDistance;
}

bool Slips(const WheelHit& hit) {
  return std::fabs(hit.sidewaysSlip) > kSidewaysSlipThreshold || std::fabs(hit.forwardSlip) > kForwardSlipThreshold;
}
}  // namespace

// The clamp keeps a steerInput beyond ±1 from turning the wheels past steerAngle, which Engine
// recomputes from the speed first.
float TavikSmartAICar::ApplySteering() const { return Mathf::Clamp(steerAngle * steerInput, -steerAngle, steerAngle); }

// While reversing, brakeInput is ignored and the wheels roll free of brake torque.
float TavikSmartAICar::ApplyWheelBrakeTorque() const { return reversing ? 0.0f : brakeTorque * brakeInput; }

// Drive torque for one wheel, zero during a gear change. A gear without a torque curve also gives
// zero rather than reading past the end of the list.
float TavikSmartAICar::ApplyWheelMotorTorque() const {
  if (changingGear) return 0.0f;
  const size_t gear = static_cast<size_t>(std::max(currentGear, 0));
  const float curve = gear < engineTorqueCurve.size() ? engineTorqueCurve[gear].Evaluate(speed) : 0.0f;
  if (reversing) return -engineTorque * Mathf::Clamp01(motorInput) * curve;
  // Past the top speed the engine stops pulling: nothing else holds the car back on a straight.
  const float topSpeed = maximumSpeed > 0.0f ? Mathf::Clamp01((maximumSpeed - speed) / (maximumSpeed * kTopSpeedFade)) : 0.0f;
  // Braking takes away part of the throttle: motorInput 1 with brakeInput 0.75 leaves 0.5. The
  // fade lies just below the maximum: with maximumSpeed 100 the factor is 1 up to 95, 0.5 at 97.5
  // and 0 from 100 on. Reverse torque returned earlier and has neither limit.
  return engineTorque * Mathf::Clamp01(motorInput - brakeInput / 1.5f) * curve * topSpeed;
}

// One physics step of the drivetrain. The order matters: speed feeds the steering limit and the
// torque curve, and steerAngle must be fresh before ApplySteering reads it.
void TavikSmartAICar::Engine() {
  Rigidbody* body = rigid.get();
  if (!body) return;
  const float dt = Time::fixedDeltaTime();
  // Speed is the velocity's length times 3, so a velocity of 20 reads as 60. It carries no
  // direction and is never negative, even in reverse. gearSpeed, maximumSpeed and the torque
  // curves are all compared on this scale.
  speed = body->velocity().magnitude() * 3.0f;
  const float forwardVelocity = transform().InverseTransformDirection(body->velocity()).z;
  // Must come before lastVelocity is overwritten, since the acceleration is the change in forward
  // velocity since the previous step.
  acceleration = (forwardVelocity - lastVelocity) / dt;
  lastVelocity = forwardVelocity;
  // Drag grows with forward acceleration: 25 gives 0.5, and 50 or more gives 1. Slowing down gives
  // a negative value, which the clamp turns into no drag.
  body->drag = Mathf::Clamp(acceleration / 50.0f, 0.0f, 1.0f);

  // The steering limit narrows with speed. With defsteerAngle 40 and highSpeedSteerAngle 10, half
  // of highSpeedSteerAngleAtSpeed allows 25 degrees. A zero reference speed would divide by zero,
  // so the high-speed angle is used outright.
  steerAngle = highSpeedSteerAngleAtSpeed > 0.0f
                   ? Mathf::Lerp(defsteerAngle, highSpeedSteerAngle, speed / highSpeedSteerAngleAtSpeed)
                   : highSpeedSteerAngle;
  const float steer = ApplySteering();
  if (FrontLeftWheelCollider) FrontLeftWheelCollider->steerAngle = steer;
  if (FrontRightWheelCollider) FrontRightWheelCollider->steerAngle = steer;

  const size_t gear = static_cast<size_t>(std::max(currentGear, 0));
  const float full = gear < gearSpeed.size() ? gearSpeed[gear] * 1.25f : 0.0f;
  // Without both front wheels or a positive speed for this gear, engineRPM keeps its last value
  // and the division by full is avoided.
  if (FrontLeftWheelCollider && FrontRightWheelCollider && full > 0.0f) {
    const WheelCollider& fl = *FrontLeftWheelCollider;
    const WheelCollider& fr = *FrontRightWheelCollider;
    const float f = (std::fabs(fl.rpm() * fl.radius + fr.rpm() * fr.radius) * 0.5f / 3.25f) / full;
    // The starting point drops with each gear, so the same f gives fewer revs higher up. With
    // limits 1000 and 7000 and f = 0.5, gear 0 gives 1000 + 3000 = 4000 and gear 1 gives 1000 +
    // 2500 = 3500. The outer clamp holds the idle speed when the wheels stand still.
    engineRPM = Mathf::Clamp(minimumEngineRPM + Mathf::Lerp(-minimumEngineRPM * static_cast<float>(currentGear + 1),
                                                            maximumEngineRPM, f),
                             minimumEngineRPM, maximumEngineRPM);
  }

  if (AudioSource* engine = engineAudio.get()) {
    // With rev limits 1000 and 7000, 4000 revs give (4000 - 667) / 8000, about 0.42, so a pitch
    // near 1.42. Pitch and volume then ease towards their targets instead of jumping.
    const float pitch = Mathf::Lerp(1.0f, 2.0f, (engineRPM - minimumEngineRPM / 1.5f) / (minimumEngineRPM + maximumEngineRPM));
    const float volume = changingGear ? 0.35f : Mathf::Clamp(motorInput - brakeInput, 0.35f, 0.85f);
    engine->pitch = Mathf::Lerp(engine->pitch, pitch, dt * 5.0f);
    engine->volume = Mathf::Lerp(engine->volume, volume, dt * 5.0f);
  }

  // Each driven wheel gets the whole torque; it is not split between them. Undriven wheels are not
  // written at all, so they keep whatever motorTorque they had.
  const float torque = ApplyWheelMotorTorque();
  const bool front = _wheelTypeChoise != WheelType::RWD;
  const bool rear = _wheelTypeChoise != WheelType::FWD;
  for (const Handle<WheelCollider>* wheel : {&FrontLeftWheelCollider, &FrontRightWheelCollider})
    if (front && *wheel) (*wheel)->motorTorque = torque;
  for (const Handle<WheelCollider>* wheel : {&RearLeftWheelCollider, &RearRightWheelCollider})
    if (rear && *wheel) (*wheel)->motorTorque = torque;

  const float brake = ApplyWheelBrakeTorque();
  for (const Handle<WheelCollider>* wheel :
       {&FrontLeftWheelCollider, &FrontRightWheelCollider, &RearLeftWheelCollider, &RearRightWheelCollider})
    if (*wheel) (*wheel)->brakeTorque = brake;
}

// Resists body roll by comparing the droop of the two wheels on each axle. The side that hangs
// further is pushed down and the other side up by the same amount.
void TavikSmartAICar::AntiRollBars() {
  Rigidbody* body = rigid.get();
  if (!body) return;
  bool rearGrounded = true;
  // The rear pair must stay last: each pass overwrites rearGrounded, and the yaw assist below
  // needs the rear axle's answer.
  const std::pair<const Handle<WheelCollider>*, const Handle<WheelCollider>*> pairs[] = {
      {&FrontLeftWheelCollider, &FrontRightWheelCollider}, {&RearLeftWheelCollider, &RearRightWheelCollider}};
  for (const auto& [leftHandle, rightHandle] : pairs) {
    WheelCollider* left = leftHandle->get();
    WheelCollider* right = rightHandle->get();
    if (!left || !right) {
      rearGrounded = false;
      continue;
    }
    bool leftGrounded = false, rightGrounded = false;
    // With travel 0.8 on the left, 0.4 on the right and antiRoll 5000, force is 2000: down at the
    // left wheel, up at the right. A wheel in the air enters with travel 1 but gets no force
    // itself.
    const float force = (Travel(*left, leftGrounded) - Travel(*right, rightGrounded)) * antiRoll;
    if (leftGrounded) body->AddForceAtPosition(left->transform().up() * -force, left->transform().position());
    if (rightGrounded) body->AddForceAtPosition(right->transform().up() * force, right->transform().position());
    rearGrounded = leftGrounded && rightGrounded;
  }
  // Helps the car round a corner under power.
  if (rearGrounded) body->AddRelativeTorque(Vector3::up() * (steerInput * motorInput * kYawAssistTorque));
}

void TavikSmartAICar::Update() {
  WheelAlign();
  SkidAudio();
  ShiftGears();
  // ChassisLean dereferences chassis without checking it, so this test has to stay in front of the
  // call.
  if (chassis) ChassisLean();
  if (wheelSmoke) WheelSmoke();
  // The agent plans from the car's own position.
  if (navigatorObject) navigatorObject->transform().SetLocalPosition(Vector3::zero());
}

void TavikSmartAICar::WheelAlign() {
  if (!RenderSystem::drawing()) return;  // the wheels' models only show where they sit
  // The members are references, so adding to spin below updates the car's own rotationValue fields
  // and the rolling angle carries over to the next frame.
  struct Wheel {
    const Handle<WheelCollider>& collider;
    const Handle<GameObject>& mesh;
    float& spin;
    bool front;
  };
  const Wheel wheels[] = {{FrontLeftWheelCollider, FrontLeftWheelTransform, rotationValueFL, true},
                          {FrontRightWheelCollider, FrontRightWheelTransform, rotationValueFR, true},
                          {RearLeftWheelCollider, RearLeftWheelTransform, rotationValueRL, false},
                          {RearRightWheelCollider, RearRightWheelTransform, rotationValueRR, false}};
  for (const Wheel& w : wheels) {
    WheelCollider* collider = w.collider.get();
    GameObject* mesh = w.mesh.get();
    if (!collider || !mesh) continue;
    // Where the suspension's own ground contact holds the wheel.
    Vector3 position;
    Quaternion suspended;
    collider->GetWorldPose(position, suspended);
    mesh->transform().SetPosition(position);
    // One revolution per minute is 6 degrees per second, so 60 rpm over 0.02 s adds 7.2 degrees.
    // The remainder keeps the angle small, and a reversing wheel counts downwards.
    w.spin = std::fmod(w.spin + collider->rpm() * 6.0f * Time::deltaTime(), 360.0f);
    Quaternion rotation = collider->transform().rotation();
    // Steering is applied before the spin, so the wheel rolls about its already turned axle. The
    // other way round, the steering axis would tumble with the wheel.
    if (w.front) rotation = rotation * Quaternion::AngleAxis(collider->steerAngle, Vector3::up());
    mesh->transform().SetRotation(rotation * Quaternion::AngleAxis(w.spin, Vector3::right()));
  }
}

// Judges skidding from the right-hand wheels alone: sideways slip at the front, forward slip at
// both.
void TavikSmartAICar::SkidAudio() {
  AudioSource* skid = skidAudio.get();
  if (!skidClip || !skid || !FrontRightWheelCollider || !RearRightWheelCollider) return;
  WheelHit front, rear;
  FrontRightWheelCollider->GetGroundHit(front);
  RearRightWheelCollider->GetGroundHit(rear);
  const bool skidding = std::fabs(front.sidewaysSlip) > kSidewaysSlipThreshold ||
                        std::fabs(rear.forwardSlip) > kForwardSlipThreshold ||
                        std::fabs(front.forwardSlip) > kForwardSlipThreshold;
  const float bodySpeed = rigid ? rigid->velocity().magnitude() : 0.0f;
  // Sideways slip 0.4 with forward slips 0.2 and 0.6 gives 0.4 + 0.8 * 0.25 = 0.6. Once the skid
  // ends, the volume falls by 1 per second instead of cutting off.
  if (skidding && bodySpeed > 1.0f)
    skid->volume = Mathf::Clamp01(std::fabs(front.sidewaysSlip) +
                                  (std::fabs(front.forwardSlip) + std::fabs(rear.forwardSlip)) * 0.25f);
  else
    skid->volume = std::max(skid->volume - Time::deltaTime(), 0.0f);
}

// The two thresholds overlap so the box does not hunt between gears: with gearSpeed[0] = 40, gear
// 0 shifts up at 44 and gear 1 shifts down below 36.
void TavikSmartAICar::ShiftGears() {
  if (changingGear) return;
  const size_t gear = static_cast<size_t>(std::max(currentGear, 0));
  // Because speed has no sign, a fast reverse would otherwise shift up; the wheel's rpm supplies
  // the direction.
  const bool forwardSpin = FrontLeftWheelCollider && FrontLeftWheelCollider->rpm() >= 0.0f;
  if (currentGear < usableGears() - 1 && speed >= gearSpeed[gear] * 1.1f && forwardSpin) {
    StartSequence(ChangingGear(currentGear + 1));
    return;
  }
  if (currentGear > 0 && gear - 1 < gearSpeed.size() && speed < gearSpeed[gear - 1] * 0.9f)
    StartSequence(ChangingGear(currentGear - 1));
}

// The flag goes up before the wait, which blocks another shift and cuts the drive torque. The old
// gear stays current until the wait is over.
Sequence TavikSmartAICar::ChangingGear(int gear) {
  changingGear = true;
  co_await WaitForSeconds(kGearChangeSeconds);
  currentGear = gear;
  changingGear = false;
}

void TavikSmartAICar::ChassisLean() {
  // Only the body's models lean, and the centre of mass it puts back is the
  // one set at the start: with nothing drawn there is nothing to do.
  if (!RenderSystem::drawing()) return;
  Rigidbody* body = rigid.get();
  if (!body) return;
  const float t = 3.0f * Time::deltaTime();
  const Vector3 spin = body->angularVelocity();
  const float yawRate = Vector3::Dot(spin, transform().up());
  float slip = 0.0f;
  if (FrontRightWheelCollider) {
    WheelHit hit;
    FrontRightWheelCollider->GetGroundHit(hit);
    slip = Mathf::Clamp(hit.sidewaysSlip, -1.0f, 1.0f);
  }
  const float side = slip > 0.0f ? -1.0f : 1.0f;
  verticalLean = Mathf::Clamp(Mathf::Lerp(verticalLean, spin.x * 4.0f, t), -kMaxLean, kMaxLean);
  // The yaw rate sets the size and the front right wheel's slip sets the side: 0.5 rad/s aims at 2
  // degrees, while 1 aims at 4 and is held at 3.
  horizontalLean = Mathf::Clamp(Mathf::Lerp(horizontalLean, side * 4.0f * std::fabs(yawRate), t), -kMaxLean, kMaxLean);
  Transform& c = chassis->transform();
  c.SetLocalRotation(Quaternion::Euler(verticalLean, c.localRotation().y + spin.z, horizontalLean));
  ApplyCenterOfMass();
}

void TavikSmartAICar::WheelSmoke() {
  if (!RenderSystem::drawing()) return;  // smoke nobody sees
  // Wheels and emitters are paired by index, so the two lists must share an order; extra entries
  // in the longer one are ignored.
  const size_t count = std::min(allWheelColliders.size(), wheelParticles.size());
  for (size_t i = 0; i < count; ++i) {
    WheelCollider* wheel = allWheelColliders[i].get();
    ParticleEmitter* smoke = wheelParticles[i].get();
    if (!wheel || !smoke) continue;
    WheelHit hit;
    if (wheel->GetGroundHit(hit) && Slips(hit)) {
      // The speed test only gates the start. Smoke already running goes on until the wheel grips
      // or leaves the ground.
      if (!smoke->emitting && speed > 1.0f) smoke->emitting = true;
    } else if (smoke->emitting) {
      smoke->emitting = false;
    }
  }
}

// Puts the sound on a new child object at the car's pose.
AudioSource& TavikSmartAICar::CreateAudioSource(const std::string& audioName, float minDistance, float volume,
                                                const AudioClip* audioClip, bool loop, bool playNow,
                                                bool destroyAfterFinished) {
  GameObject& object = GameObject::Create(audioName, &transform());
  object.transform().SetPositionAndRotation(transform().position(), transform().rotation());
  AudioSource& source = object.AddComponent<AudioSource>();
  source.minDistance = minDistance;
  source.volume = volume;
  source.clip = audioClip;
  source.loop = loop;
  source.spatialBlend = 1.0f;
  if (playNow) source.Play();
  // The countdown starts now, not when the sound is played, and cuts a looping sound after one
  // length. Callers must not keep the returned reference past it.
  if (destroyAfterFinished && audioClip) Destroy(object, audioClip->length());
  return source;
}

// Builds a collider for each wheel model that is set, under a new holder on every call.
void TavikSmartAICar::CreateWheelColliders() {
  if (!FrontLeftWheelTransform) {
    Debug::LogError(
        "You haven't choose your Wheel Transforms. Please select all of your Wheel Transforms before creating Wheel "
        "Colliders. Script needs to know their positions, aye?");
    return;
  }
  // The mesh bounds read below are boxes along the world axes, so the car is squared up first; on
  // a tilted car a wheel's box would be taller than the wheel. The rotation is not put back.
  transform().SetRotation(Quaternion::identity());
  GameObject& holder = GameObject::Create("Wheel Colliders", &transform());
  holder.transform().SetRotation(transform().rotation());
  holder.transform().SetLocalPosition(Vector3::zero());
  holder.transform().SetLocalScale(Vector3::one());
  const float scaleY = transform().localScale().y;
  const Handle<GameObject>* meshes[] = {&FrontLeftWheelTransform, &FrontRightWheelTransform, &RearLeftWheelTransform,
                                        &RearRightWheelTransform};
  Handle<WheelCollider>* colliders[] = {&FrontLeftWheelCollider, &FrontRightWheelCollider, &RearLeftWheelCollider,
                                        &RearRightWheelCollider};
  for (int i = 0; i < 4; ++i) {
    GameObject* mesh = meshes[i]->get();
    if (!mesh) continue;
    GameObject& object = GameObject::Create(mesh->name, &holder.transform());
    object.SetLayer(Layers::WheelLayer);
    WheelCollider& wheel = object.AddComponent<WheelCollider>();
    const MeshRenderer* renderer = mesh->GetComponentInChildren<MeshRenderer>(true);
    const float height = renderer ? renderer->bounds().size().y : 0.0f;  // world-space bounds
    // The bounds include the car's scale, and the collider is scaled again as its child, so the
    // scale is divided out: height 0.8 at scale 2 gives radius 0.2.
    wheel.radius = scaleY != 0.0f ? height * 0.5f / scaleY : height * 0.5f;
    wheel.suspensionSpring.spring = 30000.0f;
    wheel.suspensionSpring.damper = 2000.0f;
    wheel.suspensionDistance = 0.25f;
    wheel.forceAppPointDistance = 0.25f;
    wheel.mass = 100.0f;
    wheel.wheelDampingRate = 0.5f;
    wheel.forwardFriction = {.extremumSlip = 0.4f, .extremumValue = 1.0f, .asymptoteSlip = 0.8f,
                             .asymptoteValue = 0.75f, .stiffness = 1.75f};
    wheel.sidewaysFriction = {.extremumSlip = 0.25f, .extremumValue = 1.0f, .asymptoteSlip = 0.5f,
                              .asymptoteValue = 0.75f, .stiffness = 2.0f};
    // The wheel hangs down from the collider's position, so raising it by half the suspension
    // distance, 0.125, puts the model's place at mid-travel.
    object.transform().SetPosition(mesh->transform().position() + transform().up() * (wheel.suspensionDistance * 0.5f));
    *colliders[i] = wheel;
  }
}
