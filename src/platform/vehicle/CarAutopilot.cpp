#include "platform/vehicle/CarAutopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/vehicle/CarController.h"

namespace {
// Below this speed figure with the gas down for this long, the car is stuck.
constexpr float kStuckSpeed = 3.0f;
constexpr float kStuckSeconds = 1.5f;
constexpr float kReverseSeconds = 1.2f;
}  // namespace

void CarAutopilot::Update() {
  const float dt = Time::deltaTime();
  for (CarController* car : CarController::enabledCars())
    if (car->canControl) Drive(*car, dt);
}

void CarAutopilot::Drive(CarController& car, float dt) {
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

  float steer = Mathf::Clamp(angle / 35.0f, -1.0f, 1.0f);
  float gas = std::fabs(angle) > 70.0f ? 0.35f : cruiseGas;
  float brake = 0.0f;
  if (hasTarget) {
    // Hold the asked pace, less the further the car points off the target.
    const float aim = std::max(15.0f, targetSpeed * Mathf::Clamp01(1.0f - std::fabs(angle) / 90.0f));
    gas = Mathf::Clamp01(0.25f + (aim - car.speed()) * 0.08f);
    brake = Mathf::Clamp01((car.speed() - aim - 4.0f) * 0.1f);
    if (brake > 0.0f) gas = 0.0f;
  }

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
