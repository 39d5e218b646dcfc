// A seeded headless match for the match benchmarks: the match scene of a mode
// and level with the built-in driver at the wheel, played until its results
// are up or a time limit passes, as a headless run of the game plays it.
#pragma once

#include <benchmark/benchmark.h>

#include "state/MConstants.h"

/// Times whole matches, one an iteration, each from the scene's load to its
/// results (or `maxSeconds` of game time): counters for the game seconds
/// played and the game seconds per wall second.
void TimeHeadlessMatches(benchmark::State& state, MConstants::GAME_MODES mode, int level, double maxSeconds);
