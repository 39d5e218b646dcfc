#include "vehicles/MatchAutopilot.h"

#include "combat/Homing.h"
#include "match/FinishLineController.h"
#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "platform/vehicle/CarAutopilot.h"
#include "soccer/GoalController.h"
#include "soccer/SoccerDriver.h"
#include "state/MConstants.h"
#include "vehicles/MissionDriver.h"
#include "vehicles/TavikSmartAICar.h"
#include "vehicles/TavikWaypointsContainer.h"
#include "vehicles/Zelk_Demo.h"

namespace {
// An opponent this close and this nearly on the car's line is worth a
// missile: a missile looks for its target straight ahead of itself only, in a
// lane as wide as its search sphere, so a car off that lane is never found.
constexpr float kFireRange = 60.0f;
constexpr float kFireLane = 0.8f * Homing::kSearchRadius;

/// The level's opponents still in play: AI cars that are not the player's team-mates.
template <class Visit>
void ForEachOpponent(const Level& level, Visit visit) {
  // Handles can be empty, and cars can be switched off while still listed, so both are tested
  // before a visit.
  for (const Handle<TavikSmartAICar>& handle : level.smartCarList) {
    const TavikSmartAICar* car = handle.get();
    if (car && !car->isPlayerAI && car->gameObject().activeInHierarchy()) visit(*car);
  }
}

/// The goal the player's side attacks: the one the player does not defend.
GameObject* AttackedGoal() {
  for (GoalController* goal : GameObject::FindObjectsOfType<GoalController>())
    if (!goal->isPlayerGoalPost) return &goal->gameObject();
  return nullptr;
}
}  // namespace

void MatchAutopilot::Update() {
  CarAutopilot* car = driver.get();
  if (!car) return;
  // Cleared before any early return, so a frame that makes no plan cannot leave the car chasing
  // last frame's target.
  car->hasTarget = false;
  Zelk_Demo* director = Zelk_Demo::instance.get();
  GameObject* player = director ? director->Player.get() : nullptr;
  if (!player || !MConstants::isGameStart || MConstants::isGameOver) return;

  switch (MConstants::CurrentGameMode) {
    case MConstants::GAME_MODES::SOCCER_MODE:
      PlaySoccer(*car, *player);
      FireAtOpponents(*player);
      break;
    case MConstants::GAME_MODES::LEVEL:
      PlayMission(*car, *player);
      // In a lap race it races the rivals rather than shooting them.
      if (!FinishLineController::instance) FireAtOpponents(*player);
      break;
    case MConstants::GAME_MODES::FREE:
      break;  // the car autopilot's own lap
  }
}

void MatchAutopilot::PlaySoccer(CarAutopilot& car, GameObject& player) {
  // The scene search runs only while the handle is empty, not on each frame.
  if (!attackedGoal_) attackedGoal_ = AttackedGoal();
  LevelsManager* levels = LevelsManager::instance.get();
  GameObject* ball = levels ? levels->RocketBall.get() : nullptr;
  GameObject* goal = attackedGoal_.get();
  // Returning here leaves hasTarget false, as Update set it.
  if (!ball || !goal || !ball->activeInHierarchy()) return;

  // Needs no null test: Update reached the player through this same instance.
  const Zelk_Demo& director = *Zelk_Demo::instance;
  const SoccerPlan plan = PlanSoccer({.car = player.transform().position(),
                                      .carForward = player.transform().forward(),
                                      .ball = ball->transform().position(),
                                      .goal = goal->transform().position(),
                                      .holdsBall = director.isPlayerContainBall});
  car.hasTarget = true;
  car.target = plan.target;
  car.targetSpeed = plan.speed;

  // The kick button is on screen only while the magnet holds the ball.
  HudMenuManager* hud = HudMenuManager::instance.get();
  GameObject* kick = hud ? hud->KickButton.get() : nullptr;
  if (plan.kick && kick && kick->activeInHierarchy()) Zelk_Demo::instance->ShootBall();
}

void MatchAutopilot::PlayMission(CarAutopilot& car, GameObject& player) {
  LevelsManager* levels = LevelsManager::instance.get();
  const Level* level = levels ? levels->CurrentLevel() : nullptr;
  if (!level) return;
  MissionView& view = missionView_;
  view.car = player.transform().position();
  view.carForward = player.transform().forward();
  // A lap race is raced: its rivals are not rammed off the road.
  view.hunting = HudMenuManager::TotalEnemiesToKill > 0 && !level->isSurvivalMission && !FinishLineController::instance;
  view.route.clear();
  view.enemies.clear();
  if (!route_) route_ = level->gameObject().GetComponentInChildren<TavikWaypointsContainer>();
  if (const TavikWaypointsContainer* loop = route_.get())
    for (const Handle<GameObject>& point : loop->waypoints)
      if (point) view.route.push_back(point->transform().position());
  ForEachOpponent(*level, [&view](const TavikSmartAICar& enemy) {
    // A dead car can still be active in the scene, so it is filtered here to keep the plan from
    // chasing a wreck.
    if (!enemy.dead()) view.enemies.push_back(enemy.transform().position());
  });
  const MissionPlan plan = PlanMission(view);
  car.hasTarget = true;
  car.target = plan.target;
  car.targetSpeed = plan.speed;
}

void MatchAutopilot::FireAtOpponents(const GameObject& player) {
  HudMenuManager* hud = HudMenuManager::instance.get();
  if (!hud) return;
  LevelsManager* levels = LevelsManager::instance.get();
  const Level* level = levels ? levels->CurrentLevel() : nullptr;
  if (!level) return;
  bool target = false;
  const Vector3 from = player.transform().position();
  const Vector3 forward = player.transform().forward();
  ForEachOpponent(*level, [&](const TavikSmartAICar& car) {
    const Vector3 to = car.transform().position() - from;
    const float ahead = Vector3::Dot(to, forward);
    const float aside = (to - forward * ahead).magnitude();
    target |= ahead > Homing::kNearestTarget && to.magnitude() <= kFireRange && aside <= kFireLane;
  });
  if (target != fireHeld_) {
    fireHeld_ = target;
    if (target)
      hud->onDownFire();
    else
      hud->onFireUp();
  }
}
