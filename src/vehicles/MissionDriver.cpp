#include "vehicles/MissionDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "match/FinishLineController.h"
#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/CarAutopilot.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"
#include "vehicles/TavikWaypointsContainer.h"
#include "vehicles/Zelk_Demo.h"

namespace {
// Within this distance of a corner of the route the car slows for the bend.
constexpr float kBendDistance = 28.0f;

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

/// The point `ahead` metres on along the closed route from the point of the
/// route nearest to `at`, and the distance from there to the next corner.
Vector3 AlongRoute(const std::vector<Vector3>& route, Vector3 at, float ahead, float& toCorner) {
  const size_t n = route.size();
  size_t best = 0;
  float bestT = 0.0f, bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < n; ++i) {
    const Vector3 a = Flat(route[i]), b = Flat(route[(i + 1) % n]);
    const Vector3 ab = b - a;
    const float t = std::clamp(Vector3::Dot(Flat(at) - a, ab) / std::max(ab.sqrMagnitude(), 1e-6f), 0.0f, 1.0f);
    const float d = Vector3::Distance(Flat(at), a + ab * t);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
      bestT = t;
    }
  }
  size_t i = best;
  Vector3 from = Flat(route[i]) + (Flat(route[(i + 1) % n]) - Flat(route[i])) * bestT;
  toCorner = Vector3::Distance(from, Flat(route[(i + 1) % n]));
  float left = ahead;
  for (size_t steps = 0; steps <= n; ++steps) {
    const Vector3 to = Flat(route[(i + 1) % n]);
    const float length = Vector3::Distance(from, to);
    if (length >= left) return from + (to - from).normalized() * left;
    left -= length;
    from = to;
    i = (i + 1) % n;
  }
  return from;
}
}  // namespace

MissionDriver::Plan MissionDriver::Decide(const Transform& car, const std::vector<Vector3>& route,
                                          const std::vector<const TavikSmartAICar*>& enemies, bool hunting) const {
  Plan plan;
  const Vector3 at = car.position();
  Vector3 heading = Flat(car.forward());
  heading = heading.sqrMagnitude() > 1e-6f ? heading.normalized() : Vector3::forward();
  float toCorner = std::numeric_limits<float>::max();
  plan.target = route.size() >= 2 ? AlongRoute(route, at, lookAhead, toCorner) : at + heading * lookAhead;
  plan.speed = toCorner < kBendDistance ? bendSpeed : cruiseSpeed;

  const TavikSmartAICar* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const TavikSmartAICar* enemy : enemies) {
    const Vector3 to = Flat(enemy->transform().position() - at);
    const float distance = to.magnitude();
    if (distance < 1e-3f) continue;
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = enemy;
    }
    if (distance <= fireDistance && Vector3::Angle(heading, to) <= fireAngle) plan.fire = true;
  }
  if (hunting && nearest && nearestDistance <= chaseDistance) {
    plan.target = nearest->transform().position();
    plan.speed = cruiseSpeed;
  }
  return plan;
}

void MissionDriver::Update() {
  HudMenuManager* hud = HudMenuManager::instance.get();
  LevelsManager* levels = LevelsManager::instance.get();
  const Zelk_Demo* director = Zelk_Demo::instance.get();
  const GameObject* player = director ? director->Player.get() : nullptr;
  Level* level = levels ? levels->CurrentLevel() : nullptr;
  if (!MConstants::isGameStart || !hud || !player || !level) return;

  std::vector<Vector3> route;
  if (const TavikWaypointsContainer* loop = level->gameObject().GetComponentInChildren<TavikWaypointsContainer>())
    for (const Handle<GameObject>& point : loop->waypoints)
      if (point) route.push_back(point->transform().position());
  // In a lap race it races the rivals rather than shooting them.
  std::vector<const TavikSmartAICar*> enemies;
  if (!FinishLineController::instance)
    for (const TavikSmartAICar* car : GameObject::FindObjectsOfType<TavikSmartAICar>())
      if (!car->isPlayerAI && !car->dead() && car->isActiveAndEnabled()) enemies.push_back(car);
  const bool hunting = HudMenuManager::TotalEnemiesToKill > 0 && !level->isSurvivalMission;

  const Plan plan = Decide(player->transform(), route, enemies, hunting);
  if (CarAutopilot* driver = autopilot.get()) driver->SetTarget(plan.target, plan.speed);
  // The fire button is held and let go, as a finger does.
  if (plan.fire != fireHeld_) {
    fireHeld_ = plan.fire;
    if (plan.fire)
      hud->onDownFire();
    else
      hud->onFireUp();
  }
}
