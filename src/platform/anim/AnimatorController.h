// The state machine an Animator runs, as plain data: its parameters, its
// states (each plays one clip) and the transitions between them.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;  // starting value of a bool parameter
};

/// Met when the parameter is a trigger that is set, or a bool equal to `value`.
struct AnimatorCondition {
  std::string parameter;
  bool value = true;
};

struct AnimatorTransition {
  std::string from;
  std::string to;
  /// All must be met. The triggers among them are consumed when it fires.
  std::vector<AnimatorCondition> conditions;
  /// When set, the transition can only fire once the source state has played
  /// `exitTime` of its clip (1 = one full pass); with no conditions it fires then.
  bool hasExitTime = false;
  float exitTime = 1.0f;
  /// Seconds over which the pose blends from where it was into the new state.
  float duration = 0.0f;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1.0f;  // playback rate
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  /// The first state is where the animator starts.
  std::vector<AnimatorState> states;
  /// Checked in order each frame; the first that can fire does.
  std::vector<AnimatorTransition> transitions;
};
