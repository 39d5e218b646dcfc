// Plays an AnimatorController on its object: keeps the parameters, moves
// between states when a transition's conditions are met, poses the object's
// transforms from the current state's clip and calls the clip's events.
//
// Each frame (Update, after the game's own updates so that parameters set
// this frame count): the first transition of the current state that can fire
// does (consuming its triggers), the play head advances by the scaled frame
// time, the pose is written, and the events the play head passed are called.
// A disabled animator, or one on an inactive object, does none of this: the
// pose stays where it was, no event is called, and set triggers wait.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"

class Animator : public Component {
 public:
  /// Runs after the game's per-frame updates.
  static constexpr int executionOrder = 100;

  /// The controller may be shared by many animators (one per walking enemy).
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  void Awake() override;
  void Update() override;

  /// Parameters: an unknown name, or a bool/trigger mix-up, logs an error and changes nothing.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  /// Sets a trigger until a transition that needs it fires (or ResetTrigger).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  /// Name of the state being played; empty for a controller without states.
  const std::string& currentState() const;
  /// Seconds the current state has played (scaled by its speed), across loops.
  double stateTime() const { return stateTime_; }
  bool isInTransition() const { return fadeDuration_ > 0.0f && fadeTime_ < fadeDuration_; }

 private:
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    bool value;
  };
  // Where a state's curve writes: resolved once, empty if the path is missing.
  struct Binding {
    Handle<GameObject> object;
    AnimatedProperty property;
  };
  // A transition's states and condition parameters, resolved once: -1 where
  // the name is unknown (such a transition never fires).
  struct Link {
    int from = -1;
    int to = -1;
    std::vector<int> parameters;  // per condition, index into parameters_
  };
  // A curve's value when the blend into the current state began.
  struct BlendStart {
    Vector3 value;
    Quaternion rotation;
  };

  Parameter* FindParameter(std::string_view name, AnimatorParameterType type, const char* caller);
  const Parameter* FindParameter(std::string_view name) const;
  int ParameterIndex(std::string_view name) const;
  int FindState(std::string_view name) const;
  bool CanFire(const AnimatorTransition& transition, const Link& link) const;
  void Enter(int state, float blendSeconds);
  void WritePose();
  void CallEvents(double from, double to);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Parameter> parameters_;
  std::vector<std::vector<Binding>> bindings_;  // per state, per curve
  std::vector<Link> links_;                     // per transition
  std::vector<BlendStart> blendStart_;          // per curve of the current state
  int state_ = -1;
  double stateTime_ = 0.0;
  float fadeTime_ = 0.0f;
  float fadeDuration_ = 0.0f;
};
