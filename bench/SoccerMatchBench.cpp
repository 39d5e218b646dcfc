// A whole soccer match, headless: five minutes of game time on the level
// with the most cars, the built-in driver playing the player's car, the AI
// cars, the ball, goals and replays all running as in a real match.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/Navigation.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

namespace {
constexpr double kMatchSeconds = 300.0;
constexpr int kBusiestSoccerLevel = 13;

void BM_Match_SoccerHeadless(benchmark::State& state) {
  std::string error;
  if (!LoadMatchLevels(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    Runtime::Get().Reset();
    Random::InitState(1);
    MConstants::ResetToInitialValues();
    MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE;
    MConstants::CurrentLevelNumber = kBusiestSoccerLevel;
    RegisterScenes();
    SetMatchAutopilot(true);
    SceneManager::LoadSceneNow(SceneNames::Stadium);
    Runtime::Get().RunGameSeconds(kMatchSeconds);
  }
  state.counters["objects"] = static_cast<double>(Runtime::Get().objects().size());
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(kMatchSeconds, benchmark::Counter::kIsIterationInvariantRate);
  SetMatchAutopilot(false);
  Runtime::Get().Reset();
  Navigation::Get().Clear();
  MConstants::ResetToInitialValues();
}
BENCHMARK(BM_Match_SoccerHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
