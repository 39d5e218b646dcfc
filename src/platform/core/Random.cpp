/*
 * Draws integers and floats from one process-wide Mersenne Twister, created on first use and
 * restarted by InitState.
 */
#include "platform/core/Random.h"

#include <random>

namespace {
std::mt19937& Generator() {
  static std::mt19937 generator(Random::kInitialSeed);
  return generator;
}
}  // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  return static_cast<int>(a + static_cast<std::int64_t>(Generator()() % span));
}

// Dropping 8 bits leaves 24, whose largest value, 16777215, gives exactly 1.
float Random::value() { return static_cast<float>(Generator()() >> 8) / 16777215.0f; }

float Random::Range(float a, float b) { return a + (b - a) * value(); }
