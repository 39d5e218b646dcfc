// Chooses, when the match scene is created, which of its levels is played
// (from the session's mode and level number), activates it with its theme
// scenery, materials and sky, and takes over its spawn points. During the
// match it brings enemies into play (reserves when others fall, destroyed
// opponents back onto the field), drops the match's health pickup and
// missile pickups, always choosing spawn points by where they lie from the
// player's car, and plays four shared sound effects with rate limits. It
// also keeps the lap-race counters. Others reach the current level and the
// shared match objects (the player's car, the ball, the AI's aim point)
// through its instance.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "state/MConstants.h"

class AudioClip;
class AudioSource;
class Level;
class Material;
class MeshRenderer;

class LevelsManager final : public Component {
 public:
  /// Sets up before any other match component starts.
  static constexpr int executionOrder = -100;

  static inline Handle<LevelsManager> instance;

  /// Level number n at entry n − 1.
  std::vector<Handle<Level>> Levels;
  std::vector<Handle<Level>> SoccerModeLevels;
  Handle<Level> freeLevel;
  /// Scenery switched on only in free mode, and scenery switched off outside the level missions.
  Handle<GameObject> freeModeLevel;
  Handle<GameObject> derbyEnv;
  /// Theme scenery by EnvSetting value, for free and soccer mode.
  std::vector<Handle<GameObject>> SoccerEnvList;
  /// Renderers that wear the theme's material in level mode.
  std::vector<Handle<MeshRenderer>> EnvMeshList;
  /// Theme material and sky by EnvSetting value, for level mode.
  std::vector<std::shared_ptr<Material>> levelMaterial;
  std::vector<std::shared_ptr<Material>> levelSkyboxMaterial;
  /// The current level's spawn points, copied at set-up.
  std::vector<Handle<GameObject>> SpwanPoints;
  /// The player's car; written by the car director when it creates the car.
  Handle<GameObject> player;
  /// The aim point the AI chases: placed on the player's car or the ball by the car director.
  Handle<GameObject> PlayerTarget;
  Handle<GameObject> RocketBall;
  /// Inactive enemies waiting to be brought in, filled by the enemy creators.
  std::vector<Handle<GameObject>> reserveEnemiesList;

  /// A lap race ends when a car's counted laps exceed this.
  int currentLevelsNumbersOfLaps = 2;
  int PlayerLaps = 0;
  /// AI cars that finished a lap race before the player.
  int totalVehicleReachedBeforePlayer = 0;
  /// The player's finishing place in a lap race.
  int PlayerPosition = 0;
  /// Game clock readings taken by SetStartTime and SetEndTime, seconds.
  float startTime = 0.0f;
  float endTime = 0.0f;
  /// Hint shown the first time a missile pickup is dropped for this profile.
  std::string MissileMsg;
  Handle<AudioSource> effectAudioSource;
  const AudioClip* zombieHitSound = nullptr;
  const AudioClip* playerHitSound = nullptr;
  const AudioClip* healthAudioClip = nullptr;
  const AudioClip* missileImapct = nullptr;

  /// Free mode: freeLevel; soccer: SoccerModeLevels[level − 1]; level mode:
  /// Levels[level − 1]. Only the current mode's list is read; nullptr (and a
  /// log line) when the number is out of range or the scene lacks the level.
  Level* CurrentLevel() const;
  /// The look of a match of `level`: a soccer pitch wears the arena it is
  /// played in (WOODLAND wood, NEON CITY sci-fi, STEEL WORKS metal), the
  /// missions and free driving their level's own theme.
  static EnvSetting ThemeOf(const Level& level);

  /// Brings in the next reserve enemy at a spawn point, 0.5 s later.
  void SpanEnemy();
  /// Moves `enemyNew` to a fresh spawn point at once.
  void SpanEnemy(GameObject& enemyNew);
  /// Puts a destroyed opponent back on the field 1 s later.
  void SpawnSpecialEnemy(GameObject& go);
  void ActiveEnemy();
  void ActiveSpecialEnemy();
  /// Drops the match's one health pickup ahead of the player.
  void SpanHealthKit();
  /// Drops a missile pickup at a random spawn point.
  void SpawnMissileKit();

  /// The nearest point farther than 10 units that lies more than 40° off the
  /// car's heading, or nullptr.
  GameObject* GetPointNotInFront(const std::vector<Handle<GameObject>>& enemies) const;
  /// The nearest point farther than √80 units within 40° of the car's heading, or nullptr.
  GameObject* GetEnemyInFront(const std::vector<Handle<GameObject>>& enemies) const;
  /// A uniformly random entry (despite the name), or nullptr for an empty list.
  GameObject* GetClosestEnemy(const std::vector<Handle<GameObject>>& enemies) const;

  /// At most every 0.5 s.
  void PlayZombieHitSound();
  /// At most every 0.8 s.
  void PlayPlayerHitSound();
  void PlayHealthSound();
  void PlayMissileImpactSound();
  void SetStartTime();
  void SetEndTime();

  const OperationTable& operations() const override;
  void Awake() override;

 private:
  /// One scheduled activation with the enemy and the spawn point chosen for
  /// it: requests within the delay each keep their own.
  struct PendingSpawn {
    Handle<GameObject> enemy;
    Handle<GameObject> point;  // empty: the enemy comes back where it stands
  };

  void SetUpLevel(Level& level);
  /// 3.1 of every spawn: a point off the car's heading, else a random one,
  /// among the points that no pending activation holds.
  GameObject* ChooseSpawnPoint() const;
  void PlayOnce(const AudioClip* clip);
  /// A pickup from the pool at a spawn point; none when the pool has none idle.
  void DropPickup(const char* kind, const GameObject& point);

  /// The spawn point chosen by the last spawn operation.
  Handle<GameObject> bestTarget;
  /// The enemy that the last scheduled activation brings in.
  Handle<GameObject> enemy;
  bool isHealthKitShown = false;
  /// Match-clock readings of the last enemy-hit and player-hit sounds.
  float hitTime = 0.0f;
  float playerhitTime = 0.0f;
  std::deque<PendingSpawn> pendingEnemies_;
  std::deque<PendingSpawn> pendingSpecialEnemies_;
};
