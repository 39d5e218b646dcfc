/*
 * Awake picks the level for the session's mode and number, dresses and activates it, and copies
 * its spawn points, which the spawn and pickup methods then draw on. A delayed spawn chooses its
 * point at once, queues the enemy with that point and schedules a named operation; when that runs,
 * it takes the front of its own queue. Every request of one queue uses the same delay, so the
 * front is the oldest. Points held in either queue are avoided by later spawns, while pickups
 * ignore the queues. The sound methods share one audio source but keep separate clocks for their
 * gaps.
 */
#include "match/LevelsManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "combat/ObjectPool.h"
#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
constexpr float kReserveDelay = 0.5f;
constexpr float kComebackDelay = 1.0f;
constexpr float kWinCheckDelay = 2.0f;
// Compared with a plain distance, unlike the next constant, which is compared with a squared one:
// 80 there means about 8.94 units.
constexpr float kNotInFrontMinDistance = 10.0f;
constexpr float kInFrontMinSqrDistance = 80.0f;
constexpr float kHeadingLimit = 40.0f;  // degrees
// A point built to lie exactly on the 40° line comes out a few millionths of
// a degree either side of it in floats; it counts as on the line.
constexpr float kAngleTolerance = 1e-4f;
constexpr float kZombieHitSoundGap = 0.5f;
constexpr float kPlayerHitSoundGap = 0.8f;

// The point with the smallest measure of its offset from the car among those
// the filter takes (given that measure and the offset's angle off the car's
// heading, in degrees), or nullptr.
template <typename Measure, typename Filter>
GameObject* NearestFromCar(const GameObject* car, const std::vector<Handle<GameObject>>& points, Measure measure,
                           Filter accepts) {
  // Without a car there is nothing to measure from. ChooseSpawnPoint then falls back to a random
  // point, and SpanHealthKit drops nothing.
  if (!car) return nullptr;
  const Vector3 at = car->transform().position();
  const Vector3 forward = car->transform().forward();
  // Starting at infinity lets the first accepted point win. The strict comparison below keeps the
  // earlier list entry when two points are equally near.
  float best = std::numeric_limits<float>::infinity();
  GameObject* result = nullptr;
  for (const Handle<GameObject>& point : points) {
    if (!point) continue;
    const Vector3 direction = point->transform().position() - at;
    const float m = measure(direction);
    // A refused point leaves best alone, so it cannot hide a farther one. With points 5 and 12
    // units behind the car and a 10 unit minimum, the first is refused and the second is taken.
    if (m < best && accepts(m, Vector3::Angle(direction, forward))) {
      result = point.get();
      best = m;
    }
  }
  return result;
}

Level* Entry(const std::vector<Handle<Level>>& list, const char* listName) {
  // Level numbers start at 1, so level 1 reads entry 0. Number 0 gives -1 and is refused before
  // the list is indexed; an empty handle inside the range is reported the same way.
  const int index = MConstants::CurrentLevelNumber - 1;
  Level* level = index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
  if (!level)
    Debug::LogError(std::string("LevelsManager: ") + listName + " has no level " +
                    std::to_string(MConstants::CurrentLevelNumber));
  return level;
}

void HideAll(const std::vector<Handle<GameObject>>& objects) {
  for (const Handle<GameObject>& o : objects)
    if (o) o->SetActive(false);
}

/// The theme's entry of a theme list, or nullptr (and a log line) when the
/// list has none for it.
template <class T>
const T* ThemeEntry(const std::vector<T>& list, int theme, const char* listName) {
  // The result points into the caller's list, so it holds only while that list is not resized. An
  // empty entry counts as missing.
  if (theme >= 0 && theme < static_cast<int>(list.size()) && list[theme]) return &list[theme];
  Debug::LogError(std::string("LevelsManager: ") + listName + " has no entry for theme " + std::to_string(theme));
  return nullptr;
}

void PlaceAt(GameObject& object, const GameObject& point) {
  object.transform().SetPositionAndRotation(point.transform().position(), point.transform().rotation());
}
}  // namespace

const OperationTable& LevelsManager::operations() const {
  // SpanEnemy and SpawnSpecialEnemy pass the first two names to Invoke as strings, so a rename has
  // to be made in both places.
  static const OperationTable table = OperationTable::Of<LevelsManager>({
      {"ActiveEnemy", &LevelsManager::ActiveEnemy},
      {"ActiveSpecialEnemy", &LevelsManager::ActiveSpecialEnemy},
      {"SpanHealthKit", &LevelsManager::SpanHealthKit},
      {"SpawnMissileKit", &LevelsManager::SpawnMissileKit},
      {"SetStartTime", &LevelsManager::SetStartTime},
      {"SetEndTime", &LevelsManager::SetEndTime},
  });
  return table;
}

Level* LevelsManager::CurrentLevel() const {
  switch (MConstants::CurrentGameMode) {
    case MConstants::GAME_MODES::FREE:
      if (!freeLevel) Debug::LogError("LevelsManager: the scene has no free level");
      return freeLevel.get();
    case MConstants::GAME_MODES::SOCCER_MODE: return Entry(SoccerModeLevels, "SoccerModeLevels");
    case MConstants::GAME_MODES::LEVEL: return Entry(Levels, "Levels");
  }
  // Reached only for a mode value outside the three cases.
  return nullptr;
}

void LevelsManager::Awake() {
  reserveEnemiesList.clear();
  // Set before SetUpLevel activates the level object, so that whatever the activation runs can
  // already reach this manager.
  instance = this;
  if (Level* level = CurrentLevel()) SetUpLevel(*level);
  bestTarget = gameObject();
}

EnvSetting LevelsManager::ThemeOf(const Level& level) {
  const PlayerDataController* profile = PlayerDataController::Instance.get();
  if (MConstants::CurrentGameMode != MConstants::GAME_MODES::SOCCER_MODE || !profile) return level.levelEnvSetting;
  // Arena 1 gives theme 0 and arena 3 gives theme 2; arena 5 is capped to 3 and also gives 2. A
  // result below 0 would be caught by the range check in ThemeEntry.
  return static_cast<EnvSetting>(std::min(profile->playerData.ArenaPlayedIn(), 3) - 1);  // three themes
}

void LevelsManager::SetUpLevel(Level& level) {
  const int theme = static_cast<int>(ThemeOf(level));
  // Hidden in all modes, so that at most the one theme switched on below is visible.
  HideAll(SoccerEnvList);
  if (MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL) {
    // Level mode dresses the level ground in the theme; its scenery stays as the scene holds it.
    const auto* material = ThemeEntry(levelMaterial, theme, "levelMaterial");
    const auto* sky = ThemeEntry(levelSkyboxMaterial, theme, "levelSkyboxMaterial");
    for (const Handle<MeshRenderer>& renderer : EnvMeshList) {
      // Material and sky are looked up separately: when one is missing, the other is still
      // applied.
      if (material && renderer) renderer->material = *material;
      if (sky) RenderSettings::skybox = *sky;
    }
  } else {
    if (derbyEnv) derbyEnv->SetActive(false);
    // A theme without scenery is only logged; the level below is activated all the same.
    if (const Handle<GameObject>* scenery = ThemeEntry(SoccerEnvList, theme, "SoccerEnvList")) (*scenery)->SetActive(true);
    if (MConstants::CurrentGameMode == MConstants::GAME_MODES::FREE && freeModeLevel) freeModeLevel->SetActive(true);
  }
  level.gameObject().SetActive(true);
  SpwanPoints = level.SpwanPoints;
}

GameObject* LevelsManager::GetPointNotInFront(const std::vector<Handle<GameObject>>& enemies) const {
  // Distances are compared in units here. A point exactly on the 40° line is taken neither by this
  // filter nor by the one in GetEnemyInFront.
  return NearestFromCar(
      player.get(), enemies, [](const Vector3& direction) { return direction.magnitude(); },
      [](float d, float angle) { return d > kNotInFrontMinDistance && angle > kHeadingLimit + kAngleTolerance; });
}

GameObject* LevelsManager::GetEnemyInFront(const std::vector<Handle<GameObject>>& enemies) const {
  // Squared lengths rank points in the same order as lengths do. A point 9 units ahead passes with
  // 81, one 8 units ahead fails with 64.
  return NearestFromCar(
      player.get(), enemies, [](const Vector3& direction) { return direction.sqrMagnitude(); },
      [](float s, float angle) { return s > kInFrontMinSqrDistance && angle < kHeadingLimit - kAngleTolerance; });
}

GameObject* LevelsManager::GetClosestEnemy(const std::vector<Handle<GameObject>>& enemies) const {
  // Returns before the draw, so an empty list uses up no random number. An entry whose handle is
  // empty can still be drawn and gives nullptr.
  if (enemies.empty()) return nullptr;
  return enemies[Random::Range(0, static_cast<int>(enemies.size()))].get();
}

GameObject* LevelsManager::ChooseSpawnPoint() const {
  // Two cars brought in at once would be dropped onto each other.
  std::vector<Handle<GameObject>> free;
  // A point is free only if neither the reserve queue nor the comeback queue holds it.
  for (const Handle<GameObject>& point : SpwanPoints) {
    auto holds = [&](const PendingSpawn& p) { return p.point == point; };
    if (std::none_of(pendingEnemies_.begin(), pendingEnemies_.end(), holds) &&
        std::none_of(pendingSpecialEnemies_.begin(), pendingSpecialEnemies_.end(), holds))
      free.push_back(point);
  }
  // When all points are held, sharing one is preferred to no spawn at all. With three points and
  // two held, the third is the only candidate, and the random fallback returns it even if it lies
  // ahead of the car.
  const std::vector<Handle<GameObject>>& candidates = free.empty() ? SpwanPoints : free;
  if (GameObject* point = GetPointNotInFront(candidates)) return point;
  return GetClosestEnemy(candidates);
}

void LevelsManager::SpanEnemy() {
  bestTarget = ChooseSpawnPoint();
  // With no spawn point nothing is scheduled and the reserve stays available for a later call.
  if (!bestTarget) return;
  // The first reserve that no pending activation is bringing in already.
  auto next = std::find_if(reserveEnemiesList.begin(), reserveEnemiesList.end(), [&](const Handle<GameObject>& e) {
    // A reserve stays in the list until ActiveEnemy removes it. This test makes two calls within
    // the delay bring in two different enemies.
    return e && std::none_of(pendingEnemies_.begin(), pendingEnemies_.end(),
                             [&](const PendingSpawn& p) { return p.enemy == e; });
  });
  if (next == reserveEnemiesList.end()) return;
  enemy = *next;
  // The enemy is queued together with its point because a further request may overwrite both
  // members before this one is activated.
  pendingEnemies_.push_back({enemy, bestTarget});
  Invoke("ActiveEnemy", kReserveDelay);
}

void LevelsManager::ActiveEnemy() {
  if (pendingEnemies_.empty()) return;
  const PendingSpawn spawn = pendingEnemies_.front();
  pendingEnemies_.pop_front();
  GameObject* newcomer = spawn.enemy.get();
  if (!newcomer) return;  // destroyed while it waited
  // Removed only after the check above. The handle of a destroyed enemy therefore stays in the
  // list, where the search in SpanEnemy skips it.
  std::erase(reserveEnemiesList, spawn.enemy);
  // Moved before it is switched on, so that it does not become active at its old place.
  if (GameObject* point = spawn.point.get()) PlaceAt(*newcomer, *point);
  newcomer->SetActive(true);
}

void LevelsManager::SpanEnemy(GameObject& enemyNew) {
  // This overload neither queues nor activates anything. When no point is found, the enemy stays
  // where it is.
  bestTarget = ChooseSpawnPoint();
  if (GameObject* point = bestTarget.get()) PlaceAt(enemyNew, *point);
}

void LevelsManager::SpawnSpecialEnemy(GameObject& go) {
  bestTarget = ChooseSpawnPoint();
  // A level without usable spawn points falls back to a random kick-off pose of the opponents. If
  // that is missing too, the entry is queued with an empty point.
  if (!bestTarget) {
    const Level* level = CurrentLevel();
    bestTarget = level ? GetClosestEnemy(level->enemyResetPositions) : nullptr;
  }
  enemy = go;
  pendingSpecialEnemies_.push_back({enemy, bestTarget});
  Invoke("ActiveSpecialEnemy", kComebackDelay);
}

void LevelsManager::ActiveSpecialEnemy() {
  if (pendingSpecialEnemies_.empty()) return;
  const PendingSpawn spawn = pendingSpecialEnemies_.front();
  pendingSpecialEnemies_.pop_front();
  GameObject* comeback = spawn.enemy.get();
  if (!comeback) return;
  if (GameObject* point = spawn.point.get()) PlaceAt(*comeback, *point);
  comeback->SetActive(true);
  // The reset comes after placing and activating, so it works on the car at its new pose. Objects
  // without this component are just switched on.
  if (TavikSmartAICar* car = comeback->GetComponent<TavikSmartAICar>()) car->ResetByPosiotion();
  // An opponent back on the field may settle a soccer match, 2 s later.
  if (HudMenuManager* hud = HudMenuManager::instance.get()) hud->checkWinGame(kWinCheckDelay);
}

void LevelsManager::SpanHealthKit() {
  if (isHealthKitShown) return;
  GameObject* point = GetEnemyInFront(SpwanPoints);
  if (!point) return;  // the next low-health refresh tries again
  // Set only once a point was found, so a failed attempt does not use up the match's one kit.
  // Nothing in this class clears it again.
  isHealthKitShown = true;
  DropPickup("HealthPack", *point);
}

void LevelsManager::SpawnMissileKit() {
  GameObject* point = GetClosestEnemy(SpwanPoints);
  // Returning here first also keeps the one-time hint unspent when no pickup can be dropped.
  if (!point) return;
  // The hint comes once per profile, not once per match.
  if (PlayerDataController* profile = PlayerDataController::Instance.get();
      profile && !profile->playerData.isMissileTutorialDone) {
    if (HudMenuManager* hud = HudMenuManager::instance.get()) hud->showMessage(MissileMsg);
    profile->playerData.isMissileTutorialDone = true;
  }
  DropPickup("MissilePack", *point);
}

void LevelsManager::DropPickup(const char* kind, const GameObject& point) {
  ObjectPool* pool = ObjectPool::instance.get();
  GameObject* pickup = pool ? pool->GetObjectForType(kind, true) : nullptr;
  // Only the position is set; the pickup keeps the rotation it had when the pool handed it out.
  if (pickup) pickup->transform().SetPosition(point.transform().position());
}

void LevelsManager::PlayOnce(const AudioClip* clip) {
  // A missing source or clip means silence, not an error.
  if (AudioSource* source = effectAudioSource.get(); source && clip) source->PlayOneShot(*clip);
}

void LevelsManager::PlayZombieHitSound() {
  const float now = Time::timeSinceLevelLoad();
  // The stamp starts at 0, so hits in the first half second after loading are silent. After a
  // sound at 0.6 s, a hit at 1.0 s is dropped and one at 1.2 s plays.
  if (!(now > hitTime + kZombieHitSoundGap)) return;
  PlayOnce(zombieHitSound);
  hitTime = now;
}

void LevelsManager::PlayPlayerHitSound() {
  const float now = Time::timeSinceLevelLoad();
  // Has its own stamp, so enemy hits do not silence the player's hits.
  if (!(now > playerhitTime + kPlayerHitSoundGap)) return;
  PlayOnce(playerHitSound);
  playerhitTime = now;
}

// No gap is kept for this sound or the missile impact: each call starts the clip.
void LevelsManager::PlayHealthSound() { PlayOnce(healthAudioClip); }

void LevelsManager::PlayMissileImpactSound() { PlayOnce(missileImapct); }

// Both readings come from the same clock, so their difference is a duration.
void LevelsManager::SetStartTime() { startTime = Time::time(); }

void LevelsManager::SetEndTime() { endTime = Time::time(); }
