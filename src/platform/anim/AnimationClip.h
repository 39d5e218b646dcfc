// A keyframed clip of an object's transforms: curves of local position,
// rotation and scale of the animated object or of its descendants, plus
// events that call a named operation when the play head passes a clip time.
// Clips are plain data. Rotations are keyed as Euler degrees and interpolated
// angle by angle, so keys 0 and 360 make one full turn (a spinning wheel).
#pragma once

#include <string>
#include <vector>

#include "platform/core/OperationArgument.h"
#include "platform/core/Vector3.h"

enum class AnimatedProperty { Position, Rotation, Scale };

struct Keyframe {
  float time = 0.0f;  // seconds into the clip
  Vector3 value;      // rotations are Euler angles in degrees
};

struct AnimationCurve {
  /// The animated transform: a child path below the animator's object
  /// ("LeftLeg", "Body/Head"), or empty for the object itself.
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  /// Keys in ascending time; between two keys the value is interpolated,
  /// before the first and after the last it holds.
  std::vector<Keyframe> keys;

  /// The curve's value at `time` seconds; zero for a curve without keys.
  Vector3 Evaluate(float time) const;
};

struct AnimationEvent {
  float time = 0.0f;      // seconds into the clip
  std::string operation;  // named operation of a component on the animator's object
  OperationArgument argument;  // what the operation is called with
};

struct AnimationClip {
  float length = 1.0f;  // seconds; a looping clip wraps here, a single pass holds its end
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;
};

