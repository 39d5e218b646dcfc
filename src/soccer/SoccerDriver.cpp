#include "soccer/SoccerDriver.h"

#include <algorithm>

namespace {
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// Metres behind the ball where the built-in driver's run-up starts.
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

// A defender drops back this far from the ball towards its own goal, at most
// halfway there.
constexpr float kCoverDistance = 10.0f;
// A keeper stops this close to its place, or this close to the line from
// the ball to its goal at least this far out from the goal, metres.
constexpr float kKeeperHold = 4.0f;
constexpr float kKeeperOnLine = 3.0f;
constexpr float kKeeperNearest = 8.0f;
// A car facing a carrier meets it this far ahead of the ball, at most half
// the way between them: the carrier runs on while the car closes in.
constexpr float kMeetAhead = 8.0f;
// A car heading for the ball at this speed or more, metres per second, is coming to play it.
constexpr float kComingSpeed = 2.0f;
// A defender covers a ball up to this many times as far from its own goal as from the goal it attacks.
constexpr float kCoverReach = 1.5f;
// An AI car's run-up is at most this share of its distance from the ball.
constexpr float kRunUpShare = 0.6f;
// A car keeps this far from the walls on its way round the ball, metres.
constexpr float kWallMargin = 3.5f;
// Lined up this well behind the ball (the cosine of the angle off the line
// from the ball to the goal), an AI car drives through it; any nearer the
// line and its wide turns would circle the ball for ever. The magnet ball it
// only has to reach from the goal's far side.
constexpr float kRivalLinedUp = 0.4f;
constexpr float kMagnetLinedUp = 0.0f;

Vector3 RunUpPoint(const Vector3& car, const Vector3& ball, const Vector3& ballToGoal, float runUp) {
  Vector3 point = ball - ballToGoal * runUp;
  // In front of the ball (between it and the goal, or level with it): swing
  // round on the car's own side rather than through the ball.
  if (Vector3::Dot(Flat(car - ball), ballToGoal) > -2.0f) {
    const Vector3 side = Vector3::Cross(Vector3::up(), ballToGoal);
    const float sign = Vector3::Dot(Flat(car - ball), side) >= 0.0f ? 1.0f : -1.0f;
    point = point + side * (sign * kSwing);
  }
  return point;
}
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

  const Vector3 runUp = RunUpPoint(v.car, v.ball, ballToGoal, kRunUp);
  const float ease = std::clamp(Flat(runUp - v.car).magnitude() / 20.0f, 0.4f, 1.0f);
  return {.target = runUp, .speed = kApproachSpeed * ease};
}

RivalPlan PlanRival(const RivalView& v) {
  const Vector3 ballToGoal = Flat(v.attackGoal - v.ball).normalized();
  const Vector3 carToBall = Flat(v.ball - v.car);
  const float distance = carToBall.magnitude();
  const bool goalSide = Vector3::Distance(Flat(v.car), Flat(v.ownGoal)) < Vector3::Distance(Flat(v.ball), Flat(v.ownGoal));
  const Vector3 toOwnGoal = Flat(v.ownGoal - v.ball);
  // Only a car on its way to the ball is worth covering against: a parked one is not coming.
  const Vector3 otherToBall = Flat(v.ball - v.nearestOther);
  const bool otherComing = Vector3::Dot(Flat(v.nearestOtherVelocity), otherToBall.normalized()) > kComingSpeed;
  const bool otherFirst = otherToBall.magnitude() < distance && otherComing;
  // While the other side has the ball or gets there first, the keeper
  // stands halfway between the ball and its goal, on the line along which a
  // carrier runs and shoots: it stops there, or wherever on its way it comes
  // onto that line nearer its goal.
  if (v.keeper && (v.ballHeldByOther || otherFirst)) {
    const Vector3 place = v.ownGoal - toOwnGoal * 0.5f;
    const Vector3 fromGoal = Flat(v.car - v.ownGoal);
    const float length = toOwnGoal.magnitude();
    const Vector3 line = length > 0.01f ? toOwnGoal / -length : Vector3::forward();
    const float along = Vector3::Dot(fromGoal, line);
    const bool onLine = (fromGoal - line * along).magnitude() < kKeeperOnLine && along > kKeeperNearest &&
                        along < length * 0.5f + kKeeperOnLine;
    return {.target = place, .hold = onLine || Vector3::Distance(Flat(v.car), Flat(place)) < kKeeperHold};
  }
  // A carrier heads for the goal: it is met head-on from the goal side a
  // little ahead of the ball; from behind, a car gets into its way first.
  if (v.ballHeldByOther) {
    if (goalSide) return {.target = v.ball + toOwnGoal.normalized() * std::min(kMeetAhead, distance * 0.5f)};
    return {.target = v.ball + toOwnGoal.normalized() * std::min(kCoverDistance, toOwnGoal.magnitude() * 0.5f)};
  }
  // Short of the attacking third (the kick-off spot included) the ball is worth covering.
  const bool inOwnHalf = Vector3::Distance(v.ball, v.ownGoal) < kCoverReach * Vector3::Distance(v.ball, v.attackGoal);
  if (inOwnHalf && otherFirst && !goalSide)
    return {.target = v.ball + toOwnGoal.normalized() * std::min(kCoverDistance, toOwnGoal.magnitude() * 0.5f)};
  const float lineUp = distance > 0.01f ? Vector3::Dot(carToBall / distance, ballToGoal) : 1.0f;
  if (lineUp >= (v.magnetBall ? kMagnetLinedUp : kRivalLinedUp)) return {.target = v.ball + ballToGoal * 3.0f};
  // The run-up shortens as the car closes in, so that it turns onto the ball
  // rather than reaching a spot it must then turn round on. Behind a ball by
  // a wall lies the wall: come as near behind it as the pitch allows.
  Vector3 point = RunUpPoint(v.car, v.ball, ballToGoal, std::min(v.runUp, kRunUpShare * distance));
  point.x = std::clamp(point.x, -v.pitchHalfWidth + kWallMargin, v.pitchHalfWidth - kWallMargin);
  point.z = std::clamp(point.z, -v.pitchHalfLength + kWallMargin, v.pitchHalfLength - kWallMargin);
  return {.target = point};
}
