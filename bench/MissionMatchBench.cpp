// A whole headless mission: the campaign's busiest level (the most AI cars,
// with missiles flying both ways) driven by the built-in driver until its
// results are up (at most five minutes of game time).
#include <benchmark/benchmark.h>

#include "HeadlessMatch.h"

namespace {
constexpr int kBusiestMission = 15;  // six enemy cars, missile packs on the track
constexpr double kGameSeconds = 300.0;

void BM_Match_MissionHeadless(benchmark::State& state) {
  TimeHeadlessMatches(state, MConstants::GAME_MODES::LEVEL, kBusiestMission, kGameSeconds);
}
BENCHMARK(BM_Match_MissionHeadless)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->DisplayAggregatesOnly();
}  // namespace
