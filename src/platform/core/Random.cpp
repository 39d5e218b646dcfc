/*
 * Keeps one process-wide generator and a count of its draws, so that its position can be saved as
 * a seed and a count, and reached again by reseeding and discarding.
 */
#include "platform/core/Random.h"

#include <random>

namespace {
std::mt19937& Generator() {
  static std::mt19937 generator(Random::kInitialSeed);
  return generator;
}

Random::State& CurrentState() {
  static Random::State state;
  return state;
}

std::uint32_t Draw() {
  ++CurrentState().draws;
  return Generator()();
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
  Generator().seed(seed);
  CurrentState() = {.seed = seed, .draws = 0};
}

Random::State Random::GetState() { return CurrentState(); }

void Random::SetState(const State& state) {
  InitState(state.seed);
  Generator().discard(state.draws);
  CurrentState().draws = state.draws;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // The span is taken in 64 bits because b - a can exceed an int: from -2000000000 to 2000000000
  // it is 4000000000.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  return static_cast<int>(a + static_cast<std::int64_t>(Draw() % span));
}

float Random::value() { return static_cast<float>(Draw() >> 8) / 16777215.0f; }

float Random::Range(float a, float b) { return a + (b - a) * value(); }
