#include "platform/vehicle/CarAutopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarControls.h"

namespace {
// Below this speed figure with the gas down for this long, the car is stuck.
constexpr float kStuckSpeed = 3.0f;
constexpr float kStuckSeconds = 1.5f;
constexpr float kReverseSeconds = 1.2f;
// Degrees off the target point that make full lock.
constexpr float kFullLockAngle = 20.0f;
// The slowest it aims for, however far off its line it points.
constexpr float kMinSpeed = 15.0f;
// Gas per speed unit short of the aim, and the gas that holds the pace.
constexpr float kGasPerSpeed = 0.08f;
constexpr float kCruiseGas = 0.25f;
// Speed units over the aim before it brakes, and brake per unit beyond.
constexpr float kBrakeMargin = 4.0f;
constexpr float kBrakePerSpeed = 0.1f;
}  // namespace

void CarAutopilot::Update() {
  const CarControls* set = controls.get();
  // Switched off, the control set feeds nothing; nor does its stand-in.
  if (set && !set->isActiveAndEnabled()) return;
  const bool gameOver = set && set->isHandBreakByGameOver;
  const float dt = Time::deltaTime();
  for (CarController* car : CarController::enabledCars())
    if (car->canControl) Drive(*car, dt, gameOver);
}

void CarAutopilot::Drive(CarController& car, float dt, bool gameOver) {
  // The match is over: let go, and hold the handbrake as the control set does.
  if (gameOver) {
    car.gasInput = 0.0f;
    car.brakeInput = 0.0f;
    car.steerInput = 0.0f;
    car.handbrakeInput = 1.0f;
    car.boostInput = 1.0f;
    return;
  }
  const Transform& t = car.transform();
  Vector3 radial = t.position() - center;
  radial.y = 0.0f;
  radial = radial.sqrMagnitude() > 0.01f ? radial.normalized() : Vector3::right();
  const Vector3 tangent = Vector3::Cross(Vector3::up(), radial);  // anticlockwise seen from above
  const Vector3 targetPoint = hasTarget ? target : center + radial * radius + tangent * lead;
  Vector3 toTarget = targetPoint - t.position();
  toTarget.y = 0.0f;
  Vector3 forward = t.forward();
  forward.y = 0.0f;
  const float angle = Vector3::SignedAngle(forward, toTarget, Vector3::up());

  // The pace the bend allows, lower the further the car points off its aim.
  const float bendSpeed =
      hasTarget ? targetSpeed : std::sqrt(cornerGrip * Physics::gravity().magnitude() * radius) * 3.6f;
  const float aim = std::max(kMinSpeed, bendSpeed * Mathf::Clamp01(1.0f - std::fabs(angle) / 90.0f));
  float steer = Mathf::Clamp(angle / kFullLockAngle, -1.0f, 1.0f);
  float gas = Mathf::Clamp01(kCruiseGas + (aim - car.speed()) * kGasPerSpeed);
  float brake = Mathf::Clamp01((car.speed() - aim - kBrakeMargin) * kBrakePerSpeed);
  if (brake > 0.0f) gas = 0.0f;

  if (reverseSeconds_ > 0.0f) {
    reverseSeconds_ -= dt;
    gas = 0.0f;
    brake = 1.0f;
    steer = -steer;
  } else if (car.speed() < kStuckSpeed) {
    stuckSeconds_ += dt;
    if (stuckSeconds_ > kStuckSeconds) {
      stuckSeconds_ = 0.0f;
      reverseSeconds_ = kReverseSeconds;
    }
  } else {
    stuckSeconds_ = 0.0f;
  }
  car.gasInput = gas;
  car.brakeInput = brake;
  car.steerInput = steer;
  car.handbrakeInput = 0.0f;
  car.boostInput = 1.0f;
}
