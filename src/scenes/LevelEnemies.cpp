/*
 * Turns the enemy part of a level's data into scene objects under the level. Waypoint loops are
 * built first, because each car marker may take one of them by index. A marker only records which
 * car to create and how it plays, while walking enemies are instantiated at once from their
 * prefab. The ramming damage object is built separately and belongs to no level.
 */
#include "scenes/LevelEnemies.h"

#include <string>
#include <vector>

#include "combat/EnemyScript.h"
#include "combat/EnemySelfCreater.h"
#include "combat/PlayerDamage.h"
#include "match/Level.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "scenes/AICars.h"
#include "scenes/LevelData.h"
#include "scenes/WalkingEnemy.h"
#include "vehicles/AIRespawner.h"
#include "vehicles/TavikWaypointsContainer.h"

namespace {
// Health a ram takes off an AI car that loses the collision: a few rams
// destroy one.
constexpr float kRammingDamage = 30.0f;

std::vector<Handle<TavikWaypointsContainer>> BuildWaypointLoops(Transform& parent, const LevelData& data) {
  // Holds one container per loop of the data, in the same order and even for a loop without
  // points, so that a marker's waypointLoop picks the matching entry.
  std::vector<Handle<TavikWaypointsContainer>> loops;
  for (size_t k = 0; k < data.waypointLoops.size(); ++k) {
    GameObject& loop = GameObject::Create("WaypointLoop" + std::to_string(k), &parent);
    TavikWaypointsContainer& container = loop.AddComponent<TavikWaypointsContainer>();
    for (const Vector3& point : data.waypointLoops[k].points) {
      GameObject& waypoint = GameObject::Create("Waypoint", &loop.transform());
      waypoint.transform().SetPosition(point);
      container.waypoints.push_back(waypoint);
    }
    loops.push_back(container);
  }
  return loops;
}

const char* KindName(EnemyMarkerData::Kind kind) {
  switch (kind) {
    case EnemyMarkerData::Kind::Enemy: return "enemy";
    case EnemyMarkerData::Kind::Reserve: return "reserve";
    case EnemyMarkerData::Kind::TeamMate: return "teammate";
  }
  // Reached only by a value outside the enum, since every case above returns.
  return "enemy";
}
}  // namespace

void BuildLevelEnemies(Level& level, const LevelData& data) {
  AICarPrefab(AICarKind::Opponent);  // registers the AI car prefabs the markers name
  Transform& parent = level.transform();
  const std::vector<Handle<TavikWaypointsContainer>> loops = BuildWaypointLoops(parent, data);
  for (const EnemyMarkerData& m : data.enemyMarkers) {
    GameObject& object = GameObject::Create(std::string("EnemyMarker_") + KindName(m.kind), &parent);
    object.transform().SetPosition(m.pose.position);
    object.transform().SetEulerAngles(m.pose.rotation);
    EnemySelfCreater& marker = object.AddComponent<EnemySelfCreater>();
    // An unknown name leaves eneyVehicle unset; the error is logged and the marker still gets its
    // other values.
    marker.eneyVehicle = Prefab::Find(m.prefab);
    if (!marker.eneyVehicle)
      Debug::LogError("Level " + level.gameObject().name + ": an enemy marker names the unknown car \"" + m.prefab + "\"");
    // With two loops, 0 and 1 pick a container, while -1 or anything from 2 up leaves the marker
    // without a route.
    if (m.waypointLoop >= 0 && m.waypointLoop < static_cast<int>(loops.size()))
      marker.waypointsContainer = loops[static_cast<size_t>(m.waypointLoop)];
    marker.FollowPlayer = m.followPlayer;
    marker.isSemiFollowPlayer = m.semiFollowPlayer;
    marker.level = level;
    // An ordinary enemy has both this flag and the next one false; no marker has both true.
    marker.IsReserve = m.kind == EnemyMarkerData::Kind::Reserve;
    marker.isPlayerAI = m.kind == EnemyMarkerData::Kind::TeamMate;
    marker.skill = m.skill;
    // The marker is also where its car could be put back.
    object.AddComponent<AIRespawner>().respawnPoint = object;
  }
  for (const WalkingEnemyData& w : data.walkingEnemies) {
    GameObject& walker = Instantiate(WalkingEnemyPrefab(), w.pose.position, Quaternion::Euler(w.pose.rotation), &parent);
    // Set on the instance, so walkers made from one prefab can differ in damage.
    walker.GetComponent<EnemyScript>()->damage = w.damage;
  }
}

GameObject& BuildPlayerDamage() {
  GameObject& object = GameObject::Create("PlayerDamage");
  object.AddComponent<PlayerDamage>().damage = kRammingDamage;
  return object;
}
