/*
 * Works out, after each frame's updates, which goal the current level has, and puts its progress
 * into the label and the angle of the gate arrow. Start gathers the level's gates and route once;
 * LateUpdate then asks Line for the text, which hands lap races to LapLine. The static functions
 * hold the wording and the geometry and use no match state.
 */
#include "match/MissionGuide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "match/CheckPoint.h"
#include "match/CheckPointController.h"
#include "match/FinishLineController.h"
#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "match/Timer.h"
#include "platform/core/Mathf.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"
#include "vehicles/TavikWaypointsContainer.h"

namespace {
Level* CurrentLevel() { return LevelsManager::instance ? LevelsManager::instance->CurrentLevel() : nullptr; }

// Sets the state only when it differs, since this is called every frame; an empty handle is passed
// over.
void Show(const Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.get(); o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

std::string MissionGuide::SurviveText(float secondsLeft) {
  // The cast drops the fraction, so 125.9 s reads 2:05, and time overrun stays at 0:00.
  const int seconds = std::max(0, static_cast<int>(secondsLeft));  // as the clock shows it
  char text[32];
  std::snprintf(text, sizeof text, "SURVIVE %d:%02d", seconds / 60, seconds % 60);
  return text;
}

std::string MissionGuide::LapText(int lap, int laps, int place, int cars) {
  return "LAP " + std::to_string(lap) + "/" + std::to_string(laps) + "   PLACE " + std::to_string(place) + "/" +
         std::to_string(cars);
}

std::string MissionGuide::GatesText(int passed, int gates) {
  return "GATES " + std::to_string(passed) + "/" + std::to_string(gates);
}

std::string MissionGuide::CarsText(int left) { return "CARS TO DESTROY " + std::to_string(left); }

// A full tie does not cost the player a place. With 2 crossings to go and a share of 0.5, a rival
// at 1 crossing is ahead, one at 2 and 0.6 is ahead, and one at 2 and 0.5 is not.
int MissionGuide::PlaceOf(Standing player, const std::vector<Standing>& rivals) {
  int place = 1;
  for (const Standing& r : rivals)
    if (r.crossingsToGo < player.crossingsToGo ||
        (r.crossingsToGo == player.crossingsToGo && r.lapShare > player.lapShare))
      ++place;
  return place;
}

float MissionGuide::ArrowAngle(Vector3 from, Vector3 forward, Vector3 to) {
  const Vector3 d = to - from;
  // Right of the heading on the ground; a positive turn about up is to the right.
  const Vector3 right{forward.z, 0, -forward.x};
  // Height is ignored, and both products grow with the length of `forward` alike, so it need not
  // be a unit vector. Heading (0,0,1) with the target due +x gives ahead 0 and aside positive,
  // hence -90.
  const float ahead = d.x * forward.x + d.z * forward.z;
  const float aside = d.x * right.x + d.z * right.z;
  if (ahead == 0.0f && aside == 0.0f) return 0.0f;
  // A turn to the right is clockwise on the screen.
  return -std::atan2(aside, ahead) * Mathf::Rad2Deg;
}

void MissionGuide::Start() {
  const bool levelMode = MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL;
  const Level* level = CurrentLevel();
  if (levelMode && level) {
    for (CheckPoint* gate : level->gameObject().GetComponentsInChildren<CheckPoint>(true)) gates_.push_back(gate);
    route_ = level->gameObject().GetComponentInChildren<TavikWaypointsContainer>();
  }
  // LateUpdate returns early in these cases without touching either object, so they have to be
  // hidden here.
  if (!levelMode || !level) {
    Show(panel, false);
    Show(gateArrow, false);
  }
}

void MissionGuide::LateUpdate() {
  if (MConstants::CurrentGameMode != MConstants::GAME_MODES::LEVEL) return;
  Level* level = CurrentLevel();
  if (!level) return;
  const std::string line = Line(*level);
  Show(panel, !line.empty());
  if (Text* text = label.get(); text && text->text != line) text->text = line;
  // A level was found above, so the manager's instance is set. The arrow depends on the gates and
  // not on the line's text: a timed survival level that has gates shows it too.
  const GameObject* car = LevelsManager::instance->player.get();
  const bool pointing = !gates_.empty() && car && MConstants::isGameStart && !MConstants::isGameOver;
  Show(gateArrow, pointing);
  if (pointing) PointAtNextGate(*car);
}

// The first goal that applies wins, in this order: timed survival, an active finish line, gates,
// cars to destroy. A level with a finish line and gates therefore shows its laps.
std::string MissionGuide::Line(const Level& level) {
  if (level.isSurvivalMission && level.isTimedMission) {
    const Timer* timer = Timer::Instance.get();
    // Without a timer no time counts as played, and the level's full time is shown.
    return SurviveText(level.time - (timer ? timer->playingTime() : 0.0f));
  }
  if (const FinishLineController* line = FinishLineController::instance.get();
      line && line->gameObject().activeInHierarchy())
    return LapLine(level);
  if (!gates_.empty()) {
    // A gate counts as passed once its own object is switched off. activeSelf is used so that
    // switching off a parent does not pass them all. An empty handle stays in the total but is not
    // counted as passed.
    const int passed = static_cast<int>(std::count_if(gates_.begin(), gates_.end(), [](const Handle<CheckPoint>& g) {
      return g && !g->gameObject().activeSelf();
    }));
    return GatesText(passed, static_cast<int>(gates_.size()));
  }
  const HudMenuManager* hud = HudMenuManager::instance.get();
  if (hud && HudMenuManager::TotalEnemiesToKill > 0)
    return CarsText(std::max(HudMenuManager::TotalEnemiesToKill - hud->TotalEnemiesKilled, 0));
  return "";
}

std::string MissionGuide::LapLine(const Level& level) {
  const LevelsManager& levels = *LevelsManager::instance;
  // The player counts every lap; the rivals' first lap is counted from the start.
  const int laps = levels.currentLevelsNumbersOfLaps + 1;
  const GameObject* car = levels.player.get();
  // With the setting at 2 there are 3 laps; after one counted lap the player has 2 crossings to go
  // and the text says LAP 2/3.
  const Standing player{laps - levels.PlayerLaps, car ? LapShareAt(car->transform().position()) : 0.0f};
  rivals_.clear();
  for (const Handle<TavikSmartAICar>& handle : level.smartCarList) {
    const TavikSmartAICar* rival = handle.get();
    if (!rival || !rival->gameObject().activeInHierarchy()) continue;
    // A finished rival has nothing left to cross, which puts it ahead of a player who still has a
    // crossing to go. Rivals that are gone or inactive were skipped above and are missing from the
    // car total too.
    rivals_.push_back(rival->raceFinished() ? Standing{0, 0.0f}
                                           : Standing{laps - rival->currentLap,
                                                      LapShareAt(rival->transform().position())});
  }
  // The minimum keeps the lap from reading 4/3 once the last one is done; the 1 added to the
  // rivals is the player.
  return LapText(std::min(levels.PlayerLaps + 1, laps), laps, PlaceOf(player, rivals_),
                 static_cast<int>(rivals_.size()) + 1);
}

// Without a route, waypoints or a finish line every car gets 0, and the places rest on the
// crossings alone. The share moves in steps of one waypoint, so cars nearest the same one are
// level.
float MissionGuide::LapShareAt(Vector3 at) const {
  const TavikWaypointsContainer* route = route_.get();
  const FinishLineController* line = FinishLineController::instance.get();
  if (!route || !line || route->waypoints.empty()) return 0.0f;
  const auto nearest = [&](Vector3 p) {
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < route->waypoints.size(); ++i) {
      const GameObject* w = route->waypoints[i].get();
      if (!w) continue;
      const float d = Vector3::Distance(w->transform().position(), p);
      if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
  };
  const size_t count = route->waypoints.size();
  const size_t start = nearest(line->transform().position());
  // Counts waypoints onward from the one nearest the line, which takes the list to be in driving
  // order. The count is added first because size_t cannot go below zero: with 8 waypoints, the
  // line at 6 and a car at 1, (1 + 8 - 6) % 8 = 3, a share of 0.375.
  return static_cast<float>((nearest(at) + count - start) % count) / static_cast<float>(count);
}

void MissionGuide::PointAtNextGate(const GameObject& car) {
  const CheckPointController* controller = CheckPointController::instance.get();
  const GameObject* next = controller ? controller->targetCheckPoint.get() : nullptr;
  GameObject* arrow = gateArrow.get();
  // With no next gate the arrow keeps its last angle.
  if (!next || !arrow) return;
  const Transform& t = car.transform();
  arrow->transform().SetLocalEulerAngles({0, 0, ArrowAngle(t.position(), t.forward(), next->transform().position())});
}
