// A whole soccer match, headless: up to five minutes of game time on the
// level with the most cars, the built-in driver playing the player's car, the
// AI cars, the ball, goals and replays all running as in a real match, until
// the results are up.
#include <benchmark/benchmark.h>

#include "HeadlessMatch.h"

namespace {
constexpr double kMatchSeconds = 300.0;
constexpr int kBusiestSoccerLevel = 13;

void BM_Match_SoccerHeadless(benchmark::State& state) {
  TimeHeadlessMatches(state, MConstants::GAME_MODES::SOCCER_MODE, kBusiestSoccerLevel, kMatchSeconds);
}
BENCHMARK(BM_Match_SoccerHeadless)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->DisplayAggregatesOnly();
}  // namespace
