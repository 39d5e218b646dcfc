/*
 * Keeps a curve's keys sorted by time as they are added, so that evaluation can find the two
 * around a time by binary search.
 */
#include "platform/core/ScalarCurve.h"

#include <algorithm>

ScalarCurve::ScalarCurve(std::initializer_list<ScalarKey> keys) {
  for (const ScalarKey& k : keys) AddKey(k.time, k.value);
}

void ScalarCurve::AddKey(float time, float value) {
  // A key at a time already present goes after the earlier one.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const ScalarKey& k) { return t < k.time; });
  keys_.insert(at, {time, value});
}

float ScalarCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const ScalarKey& k) { return t < k.time; });
  const ScalarKey& b = *next;
  const ScalarKey& a = *(next - 1);
  const float span = b.time - a.time;
  // Keys (0, 1) and (10, 3) at time 5 give 1 + 2 * 5 / 10 = 2.
  return span <= 0.0f ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
}
