// The game's one seeded random generator (`--seed`). The draws are computed
// here rather than by the standard distributions so that a seed gives the same
// sequence with any standard library.
#pragma once

#include <cstdint>

class Random {
 public:
  /// The seed the generator starts from in a fresh process.
  static constexpr std::uint32_t kInitialSeed = 12345u;

  /// Where the generator stands: its seed and the numbers drawn since. A
  /// recording keeps it, so a replay draws what the recorded match drew.
  struct State {
    std::uint32_t seed = kInitialSeed;
    std::uint64_t draws = 0;
    bool operator==(const State&) const = default;
  };

  static void InitState(std::uint32_t seed);
  static State GetState();
  /// Seeds the generator and draws `state.draws` numbers.
  static void SetState(const State& state);
  /// An integer a <= i < b; a when b <= a.
  static int Range(int a, int b);
  /// A float a <= x <= b.
  static float Range(float a, float b);
  /// A float in 0..1, both ends included.
  static float value();
};
