/*
 * Loads the levels once, then plays one match per benchmark iteration, resetting the runtime and
 * reseeding before each scene load. Game time adds up across iterations and becomes the counters.
 * Autopilot and quiet logging are switched off at the end.
 */
#include "HeadlessMatch.h"

#include <string>

#include "match/HudMenuManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "scenes/Scenes.h"

void TimeHeadlessMatches(benchmark::State& state, MConstants::GAME_MODES mode, int level, double maxSeconds) {
  std::string error;
  // Fails before any global setting is changed, so the early return has nothing to undo.
  if (!LoadMatchLevels(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Debug::SetQuiet(true);  // as a headless run with --quiet: the match's log lines would bury the figures
  double played = 0;
  int kills = 0;
  for (auto _ : state) {
    Runtime::Get().Reset();
    Random::InitState(1);
    MConstants::CurrentGameMode = mode;
    MConstants::CurrentLevelNumber = level;
    RegisterScenes();
    SetMatchAutopilot(true);
    SceneManager::LoadSceneNow(SceneNames::Stadium);
    // Nothing after the results changes the match: the run ends there.
    Runtime::Get().RunGameSeconds(maxSeconds, [] {
      const HudMenuManager* hud = HudMenuManager::instance.get();
      return hud && hud->isResultsShown();
    });
    played += Time::timeAsDouble();
    // Overwritten each iteration, so the counter reports the last match's kills, not a sum.
    kills = HudMenuManager::instance ? HudMenuManager::instance->TotalEnemiesKilled : 0;
  }
  // Two matches of 120 game seconds measured at 4 seconds in total give 240 / 2 = 120 here and 240
  // / 4 = 60 for the rate.
  state.counters["game_s"] = benchmark::Counter(played, benchmark::Counter::kAvgIterations);
  state.counters["game_s_per_wall_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
  state.counters["kills"] = kills;
  SetMatchAutopilot(false);
  Debug::SetQuiet(false);
  Runtime::Get().Reset();
}
