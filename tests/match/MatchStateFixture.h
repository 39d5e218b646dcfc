// The car director's small match scene with what the match state needs on
// top: the match clock, the HUD's gauges, labels and results screen, and an
// object pool holding missiles. The scene starts with the first frame.
#pragma once

#include <functional>
#include <string>

#include "combat/ObjectPool.h"
#include "match/Timer.h"
#include "platform/core/Prefab.h"
#include "vehicles/MatchSceneFixture.h"

class MatchStateFixture : public MatchSceneFixture {
 protected:
  using Mode = MConstants::GAME_MODES;
  /// The missiles a match other than level 1's starts with, as the match scene sets them.
  static constexpr int kSceneMissiles = 4;

  /// The pool's missile: the game's own when one is registered, else a bare marker.
  static const Prefab& MissileTemplate() {
    if (const Prefab* missile = Prefab::Find("Missile")) return *missile;
    return Prefab::Register("Missile", [](GameObject&) {});
  }

  /// Builds the scene for `mode` and `level`; `configure` sets up the level to be played first.
  void BuildMatch(Mode mode, int level, const std::function<void(Level&)>& configure = {}) {
    MConstants::CurrentGameMode = mode;
    MConstants::CurrentLevelNumber = level;
    Runtime::Get().BeginBatch();
    BuildScene();
    if (configure) configure(*manager->CurrentLevel());
    GameObject& ui = hud->gameObject();
    hud->missileFillImage = GameObject::Create("MissileGauge", &ui.transform()).AddComponent<Image>();
    hud->jumpFillImage = GameObject::Create("JumpGauge", &ui.transform()).AddComponent<Image>();
    hud->missileText = GameObject::Create("MissileCount", &ui.transform()).AddComponent<Text>();
    hud->MissileCount = kSceneMissiles;
    hud->playerGoalScore = GameObject::Create("PlayerGoals", &ui.transform()).AddComponent<Text>();
    hud->OpponentGoalsScore = GameObject::Create("OpponentGoals", &ui.transform()).AddComponent<Text>();
    results = &GameObject::Create("GameOverMenu");
    results->SetActive(false);
    hud->gameOverMenu = *results;
    timer = &ui.AddComponent<Timer>();
    timer->timerLabel = GameObject::Create("Clock", &ui.transform()).AddComponent<Text>();
    pool = &GameObject::Create("Pool").AddComponent<ObjectPool>();
    pool->objectPrefabs = {&MissileTemplate()};
    Runtime::Get().EndBatch();
    Frames(1);
  }

  /// The clock runs, as after the start countdown.
  void StartClock() { MConstants::isGameStart = true; }

  bool ResultsShown() const { return results->activeSelf(); }
  size_t IdleMissiles() const { return pool->pooledObjects.at(0).size(); }

  GameObject* results = nullptr;
  Timer* timer = nullptr;
  ObjectPool* pool = nullptr;
};
