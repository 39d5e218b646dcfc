#include "vehicles/MissionDriver.h"

#include <algorithm>
#include <limits>

namespace {
// How far ahead along the route the car aims, metres.
constexpr float kLookAhead = 16.0f;
// Pace on a straight, and within kBendDistance of a corner of the route.
constexpr float kCruiseSpeed = 95.0f;
constexpr float kBendSpeed = 45.0f;
constexpr float kBendDistance = 28.0f;
// An enemy car this close is chased and rammed.
constexpr float kChaseDistance = 35.0f;

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

/// The point `ahead` metres on along the closed route from the point of the
/// route nearest to `at`, and the distance from there to the next corner.
Vector3 AlongRoute(const std::vector<Vector3>& route, Vector3 at, float ahead, float& toCorner) {
  const size_t n = route.size();
  size_t segment = 0;
  float along = 0.0f, nearest = std::numeric_limits<float>::max();
  for (size_t i = 0; i < n; ++i) {
    const Vector3 a = Flat(route[i]), ab = Flat(route[(i + 1) % n]) - a;
    const float t = std::clamp(Vector3::Dot(Flat(at) - a, ab) / std::max(ab.sqrMagnitude(), 1e-6f), 0.0f, 1.0f);
    const float d = Vector3::Distance(Flat(at), a + ab * t);
    if (d < nearest) {
      nearest = d;
      segment = i;
      along = t;
    }
  }
  Vector3 from = Flat(route[segment]) + (Flat(route[(segment + 1) % n]) - Flat(route[segment])) * along;
  toCorner = Vector3::Distance(from, Flat(route[(segment + 1) % n]));
  for (size_t steps = 0; steps <= n; ++steps) {
    const Vector3 to = Flat(route[(segment + 1) % n]);
    const float length = Vector3::Distance(from, to);
    if (length >= ahead) return from + (to - from).normalized() * ahead;
    ahead -= length;
    from = to;
    segment = (segment + 1) % n;
  }
  return from;
}
}  // namespace

MissionPlan PlanMission(const MissionView& view) {
  MissionPlan plan;
  Vector3 heading = Flat(view.carForward);
  heading = heading.sqrMagnitude() > 1e-6f ? heading.normalized() : Vector3::forward();
  float toCorner = std::numeric_limits<float>::max();
  plan.target = view.route.size() >= 2 ? AlongRoute(view.route, view.car, kLookAhead, toCorner)
                                       : view.car + heading * kLookAhead;
  plan.speed = toCorner < kBendDistance ? kBendSpeed : kCruiseSpeed;
  if (!view.hunting) return plan;
  const Vector3* prey = nullptr;
  float nearest = kChaseDistance;
  for (const Vector3& enemy : view.enemies) {
    const float d = Vector3::Distance(Flat(enemy), Flat(view.car));
    if (d <= nearest) {
      nearest = d;
      prey = &enemy;
    }
  }
  if (prey) {
    plan.target = *prey;
    plan.speed = kCruiseSpeed;
  }
  return plan;
}
