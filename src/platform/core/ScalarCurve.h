// A number that varies with another: keys of (time, value) joined by straight
// lines, holding the first key's value before it and the last one's after.
// Used for data such as an engine's torque factor over speed.
#pragma once

#include <initializer_list>
#include <vector>

struct ScalarKey {
  float time = 0.0f;
  float value = 0.0f;
};

class ScalarCurve {
 public:
  ScalarCurve() = default;
  /// Keys in any order; they are kept sorted by time.
  ScalarCurve(std::initializer_list<ScalarKey> keys);

  void AddKey(float time, float value);
  const std::vector<ScalarKey>& keys() const { return keys_; }

  /// The value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  std::vector<ScalarKey> keys_;
};
