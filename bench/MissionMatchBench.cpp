// A whole headless mission: the campaign's busiest level (the most AI cars,
// with missiles flying both ways) driven by the built-in driver for five
// minutes of game time.
#include <benchmark/benchmark.h>

#include <string>

#include "match/HudMenuManager.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/Navigation.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

namespace {
constexpr int kBusiestMission = 15;  // six enemy cars, missile packs on the track
constexpr double kGameSeconds = 300.0;

void BM_Match_MissionHeadless(benchmark::State& state) {
  std::string error;
  if (!LoadMatchLevels(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  int kills = 0;
  for (auto _ : state) {
    Runtime::Get().Reset();
    Random::InitState(1);
    MConstants::ResetToInitialValues();
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    MConstants::CurrentLevelNumber = kBusiestMission;
    RegisterScenes();
    Navigation::Get();
    SetMatchAutopilot(true);
    SceneManager::LoadSceneNow(SceneNames::Stadium);
    Runtime::Get().RunGameSeconds(kGameSeconds);
    kills = HudMenuManager::instance ? HudMenuManager::instance->TotalEnemiesKilled : 0;
  }
  state.counters["kills"] = kills;
  SetMatchAutopilot(false);
  Runtime::Get().Reset();
  Navigation::Get().Clear();
  MConstants::ResetToInitialValues();
}
BENCHMARK(BM_Match_MissionHeadless)->Unit(benchmark::kSecond)->Iterations(1);
}  // namespace
