#include "platform/anim/AnimationClip.h"

// Finds the first key later than the time asked for and interpolates from the key before it,
// relying on ascending key times.
Vector3 AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return Vector3::zero();
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    if (time < b.time) {
      float span = b.time - a.time;
      // Keys at 1 s and 3 s sampled at 1.5 s give the fraction 0.25.
      return span > 0.0f ? Vector3::Lerp(a.value, b.value, (time - a.time) / span) : b.value;
    }
  }
  return keys.back().value;
}
