// Scalar helpers shared by the whole game. Angles are in degrees at every
// public interface; the radians conversions live here.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = 1e-6f;
  static constexpr float Infinity = INFINITY;

  /// lo when x < lo, otherwise hi when x > hi, otherwise x (lo wins if lo > hi).
  static constexpr float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
  static constexpr int Clamp(int x, int lo, int hi) { return x < lo ? lo : (x > hi ? hi : x); }
  static constexpr float Clamp01(float x) { return Clamp(x, 0.0f, 1.0f); }
  /// a + (b - a) * t with t clamped to 0..1.
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  /// Where x lies between a and b, clamped to 0..1; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float x) { return a == b ? 0.0f : Clamp01((x - a) / (b - a)); }
  /// Moves current towards target by at most maxDelta, never overshooting.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }
  /// t wrapped into 0..length.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  /// Shortest signed difference from current to target, in -180..180.
  static float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
  }
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static constexpr float Sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
  }
  /// a + b, held at the int range's ends instead of wrapping: saved
  /// balances and counters stop at their largest value.
  static constexpr int AddSaturated(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  }
  /// a - b, held at the int range's ends instead of wrapping.
  static constexpr int SubtractSaturated(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  }
};
