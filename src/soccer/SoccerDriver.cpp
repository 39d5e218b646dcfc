#include "soccer/SoccerDriver.h"

#include <algorithm>

namespace {
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// Metres behind the ball where the run-up starts.
constexpr float kRunUp = 7.0f;
// How well the car must line up with ball and goal before it goes through.
constexpr float kLinedUp = 0.85f;
// Sideways step that takes a car round a ball it is in front of.
constexpr float kSwing = 9.0f;
// A held ball is kicked from this close, pointing within this angle.
constexpr float kKickRange = 45.0f;
constexpr float kKickAngle = 12.0f;

constexpr float kChargeSpeed = 95.0f;
constexpr float kApproachSpeed = 70.0f;
constexpr float kCarrySpeed = 60.0f;
}  // namespace

SoccerPlan PlanSoccer(const SoccerView& v) {
  const Vector3 ballToGoal = Flat(v.goal - v.ball).normalized();
  if (v.holdsBall) {
    const Vector3 toGoal = Flat(v.goal - v.car);
    const bool pointing = Vector3::Angle(Flat(v.carForward), toGoal) <= kKickAngle;
    return {.target = v.goal, .speed = kCarrySpeed, .kick = pointing && toGoal.magnitude() <= kKickRange};
  }

  const Vector3 carToBall = Flat(v.ball - v.car);
  const float distance = carToBall.magnitude();
  const float lineUp = distance > 0.01f ? Vector3::Dot(carToBall / distance, ballToGoal) : 1.0f;
  if (lineUp >= kLinedUp) return {.target = v.ball + ballToGoal * 3.0f, .speed = kChargeSpeed};

  Vector3 runUp = v.ball - ballToGoal * kRunUp;
  // In front of the ball (between it and the goal, or level with it): swing
  // round on the car's own side rather than through the ball.
  if (Vector3::Dot(Flat(v.car - v.ball), ballToGoal) > -2.0f) {
    const Vector3 side = Vector3::Cross(Vector3::up(), ballToGoal);
    const float sign = Vector3::Dot(Flat(v.car - v.ball), side) >= 0.0f ? 1.0f : -1.0f;
    runUp = runUp + side * (sign * kSwing);
  }
  const float ease = std::clamp(Flat(runUp - v.car).magnitude() / 20.0f, 0.4f, 1.0f);
  return {.target = runUp, .speed = kApproachSpeed * ease};
}
