// Chooses, when the match scene is created, which of its levels is played
// (from the session's mode and level number), activates it with its theme
// scenery and takes over its spawn points. Others reach the current level
// and the shared match objects (the player's car, the ball, the AI's aim
// point) through its instance.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class AudioClip;
class AudioSource;
class Level;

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
  /// The current level's spawn points, copied at set-up.
  std::vector<Handle<GameObject>> SpwanPoints;
  /// The player's car; written by the car director when it creates the car.
  Handle<GameObject> player;
  /// The aim point the AI chases: placed on the player's car or the ball by the car director.
  Handle<GameObject> PlayerTarget;
  Handle<GameObject> RocketBall;
  std::vector<Handle<GameObject>> reserveEnemiesList;
  /// Plays the shared effect sounds.
  Handle<AudioSource> effectAudioSource;
  const AudioClip* zombieHitSound = nullptr;
  const AudioClip* playerHitSound = nullptr;

  /// Free mode: freeLevel; soccer: SoccerModeLevels[level − 1]; level mode:
  /// Levels[level − 1]. nullptr (and a log line) when the scene lacks it.
  Level* CurrentLevel() const;
  /// The level of the ball and the respawns: freeLevel in free mode, else
  /// SoccerModeLevels[level − 1]; nullptr (and a log line) when missing.
  Level* CurrentSoccerLevel() const;

  /// A walking enemy hit: its sound, at most every 0.5 s.
  void PlayZombieHitSound();
  /// The player hit by a walking enemy: its sound, at most every 0.8 s.
  void PlayPlayerHitSound();

  void Awake() override;

 private:
  // Clock readings of the last enemy-hit and player-hit sounds.
  float hitTime = 0.0f;
  float playerhitTime = 0.0f;
};
