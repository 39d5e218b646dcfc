/*
 * Runs a controller's state machine and writes the current state's curves into transforms. The
 * constructor turns state and parameter names into indices, and Awake turns curve paths into
 * object handles, so the per-frame work needs no name lookups. Update then picks a transition,
 * advances the play head, writes the pose and calls events, in that order. The lists built up
 * front run parallel to the controller's own: links_ to its transitions, bindings_ to its states
 * and their curves, so an entry that cannot be resolved still keeps its slot.
 */
#include "platform/anim/Animator.h"

#include <cmath>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
// currentState returns a reference, so the empty name has to outlive the call.
const std::string kNoState;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
  // Parameters keep the controller's order, and a trigger starts unset whatever its defaultBool
  // says.
  for (const AnimatorParameter& p : controller_->parameters)
    parameters_.push_back({p.name, p.type, p.type == AnimatorParameterType::Bool && p.defaultBool});
  for (const AnimatorTransition& t : controller_->transitions) {
    // A link is added even when a state name is unknown, because Update pairs links_[i] with
    // transitions[i].
    Link& link = links_.emplace_back(Link{.from = FindState(t.from), .to = FindState(t.to)});
    if (link.from < 0 || link.to < 0)
      Debug::LogError("Animator: transition '" + t.from + "' -> '" + t.to + "' names a state that does not exist");
    for (const AnimatorCondition& c : t.conditions) {
      link.parameters.push_back(ParameterIndex(c.parameter));
      if (link.parameters.back() < 0)
        Debug::LogError("Animator: transition '" + t.from + "' -> '" + t.to + "' tests the unknown parameter '" +
                        c.parameter + "'");
    }
  }
  // The first state is taken up directly, without Enter, so it starts at time 0 with no blend.
  if (!controller_->states.empty()) state_ = 0;
}

int Animator::FindState(std::string_view name) const {
  const auto& states = controller_->states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Awake() {
  // Bound once the object's tree is complete: scene content and prefabs are
  // built before their components are awoken.
  for (const AnimatorState& state : controller_->states) {
    std::vector<Binding>& bindings = bindings_.emplace_back();
    for (const AnimationCurve& curve : state.clip.curves) {
      Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
      if (!target)
        Debug::LogError("Animator: '" + gameObject().name + "' has no child '" + curve.path + "' (state '" +
                        state.name + "')");
      // A missing child gets an empty handle rather than no entry, since WritePose matches
      // bindings to curves by index.
      bindings.push_back({target ? Handle<GameObject>(target->gameObject()) : Handle<GameObject>(),
                          curve.property});
    }
  }
}

const std::string& Animator::currentState() const {
  return state_ < 0 ? kNoState : controller_->states[state_].name;
}

// Looks up a parameter for writing and logs a failure; `caller` only names the public method in
// the message. The first parameter with the name decides, so a type mismatch ends the search.
Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type, const char* caller) {
  for (Parameter& p : parameters_) {
    if (p.name != name) continue;
    if (p.type == type) return &p;
    Debug::LogError(std::string("Animator.") + caller + ": parameter '" + p.name + "' of '" + gameObject().name +
                    "' is a " + (p.type == AnimatorParameterType::Bool ? "bool" : "trigger"));
    return nullptr;
  }
  Debug::LogError(std::string("Animator.") + caller + ": '" + gameObject().name + "' has no parameter '" +
                  std::string(name) + "'");
  return nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
  int i = ParameterIndex(name);
  return i < 0 ? nullptr : &parameters_[i];
}

int Animator::ParameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = FindParameter(name, AnimatorParameterType::Bool, "SetBool")) p->value = value;
}

// Reads false for an unknown name and for a trigger, even a set one, without logging.
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = FindParameter(name);
  return p && p->type == AnimatorParameterType::Bool && p->value;
}

void Animator::SetTrigger(std::string_view name) {
  if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger, "SetTrigger")) p->value = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->value = false;
}

// Tests exit time first, then every condition, without changing anything; Update consumes the
// triggers once the transition is chosen.
bool Animator::CanFire(const AnimatorTransition& transition, const Link& link) const {
  if (transition.hasExitTime) {
    float length = controller_->states[state_].clip.length;
    // With exitTime 0.5 and a 2 s clip the transition waits until stateTime_ reaches 1. A clip of
    // zero length has nothing to wait for.
    if (length > 0.0f && stateTime_ < transition.exitTime * length) return false;
  }
  for (size_t c = 0; c < link.parameters.size(); ++c) {
    if (link.parameters[c] < 0) return false;
    const Parameter& p = parameters_[link.parameters[c]];
    // For a trigger only being set counts; the condition's `value` is compared for bools alone.
    if (p.type == AnimatorParameterType::Trigger ? !p.value : p.value != transition.conditions[c].value) return false;
  }
  // A transition with neither exit time nor conditions would fire every frame.
  return transition.hasExitTime || !transition.conditions.empty();
}

// Restarts the play head and records the pose to blend from. That pose is read from the live
// transforms, so entering a state in the middle of another blend continues from what is on show.
void Animator::Enter(int state, float blendSeconds) {
  state_ = state;
  stateTime_ = 0.0;
  fadeTime_ = 0.0f;
  fadeDuration_ = blendSeconds > 0.0f ? blendSeconds : 0.0f;
  if (fadeDuration_ == 0.0f) return;
  // These are the new state's bindings: only the transforms it will write need a starting value.
  const std::vector<Binding>& bindings = bindings_[state_];
  blendStart_.resize(bindings.size());
  for (size_t i = 0; i < bindings.size(); ++i) {
    if (GameObject* o = bindings[i].object.get()) {
      const Transform& t = o->transform();
      bool scale = bindings[i].property == AnimatedProperty::Scale;
      // One slot serves all three properties: `value` holds the scale or the position, and a
      // rotation curve uses `rotation` alone.
      blendStart_[i] = {scale ? t.localScale() : t.localPosition(), t.localRotation()};
    }
  }
}

void Animator::Update() {
  if (state_ < 0) return;
  const auto& transitions = controller_->transitions;
  for (size_t i = 0; i < transitions.size(); ++i) {
    const Link& link = links_[i];
    if (link.from != state_ || link.to < 0 || !CanFire(transitions[i], link)) continue;
    // It fired, so every condition's parameter exists.
    for (int p : link.parameters)
      if (parameters_[p].type == AnimatorParameterType::Trigger) parameters_[p].value = false;
    // Entering comes before the play head moves, so the new state already advances and poses in
    // this frame.
    Enter(link.to, transitions[i].duration);
    // At most one transition fires per frame; the new state's own transitions are first tested in
    // the next one.
    break;
  }

  // Read after a possible Enter, so a new state starts its event range at 0 and an event at time 0
  // is not skipped.
  double from = stateTime_;
  stateTime_ += static_cast<double>(Time::deltaTime()) * controller_->states[state_].speed;
  // The blend runs on plain frame time: the state's speed changes the play head, not the length of
  // the fade.
  fadeTime_ += Time::deltaTime();
  WritePose();
  CallEvents(from, stateTime_);
}

void Animator::WritePose() {
  const AnimationClip& clip = controller_->states[state_].clip;
  double length = clip.length > 0.0f ? clip.length : 0.0;
  // At 5 s a looping 2 s clip is sampled at 1 s, while a single pass stays at 2 s. The length
  // check also keeps fmod from dividing by zero.
  float t = static_cast<float>(clip.loop && length > 0.0 ? std::fmod(stateTime_, length) : std::fmin(stateTime_, length));
  // Without a running blend the weight is 1 and blendStart_ is not read, which matters because
  // Enter fills it only for a fade.
  float blend = isInTransition() ? fadeTime_ / fadeDuration_ : 1.0f;
  const std::vector<Binding>& bindings = bindings_[state_];
  for (size_t i = 0; i < bindings.size(); ++i) {
    GameObject* o = bindings[i].object.get();
    if (!o) continue;
    Transform& target = o->transform();
    Vector3 value = clip.curves[i].Evaluate(t);
    switch (bindings[i].property) {
      case AnimatedProperty::Position:
        target.SetLocalPosition(blend < 1.0f ? Vector3::Lerp(blendStart_[i].value, value, blend) : value);
        break;
      case AnimatedProperty::Scale:
        target.SetLocalScale(blend < 1.0f ? Vector3::Lerp(blendStart_[i].value, value, blend) : value);
        break;
      case AnimatedProperty::Rotation: {
        Quaternion q = Quaternion::Euler(value);
        target.SetLocalRotation(blend < 1.0f ? Quaternion::Slerp(blendStart_[i].rotation, q, blend) : q);
        break;
      }
    }
  }
}

// Calls the events lying between two play head positions, counted across loops. A play head that
// stood still or ran backwards calls none.
void Animator::CallEvents(double from, double to) {
  const AnimationClip& clip = controller_->states[state_].clip;
  if (clip.events.empty() || to <= from) return;
  double length = clip.length;
  // The play head passed [from, to); a looping clip may have wrapped inside it.
  long firstPass = clip.loop && length > 0.0 ? static_cast<long>(std::floor(from / length)) : 0;
  // For a 1 s loop going from 0.9 to 1.1 the passes are 0 and 1: an event at 0.95 is found in pass
  // 0, one at 0.05 in pass 1 as 1.05.
  long lastPass = clip.loop && length > 0.0 ? static_cast<long>(std::floor(to / length)) : 0;
  for (long pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& e : clip.events) {
      if (!isActiveAndEnabled()) return;  // an event's operation may switch the animator off
      double at = pass * length + e.time;
      // The start is included and the end is not, so an event exactly on a frame's end is called
      // once, by the next frame.
      if (at < from || at >= to) continue;
      bool received = false;
      // Indexed, so an operation that adds a component cannot invalidate the walk.
      for (size_t c = 0; c < gameObject().components().size(); ++c) {
        Component* receiver = gameObject().components()[c].get();
        if (receiver->destroyRequested()) continue;
        if (receiver->operations().Find(e.operation)) {
          // The walk goes on after a match: each component that has the operation receives the
          // event.
          receiver->CallOperation(e.operation, e.argument);
          received = true;
        }
      }
      if (!received)
        Debug::LogError("Animator: no component of '" + gameObject().name + "' has the operation '" + e.operation +
                        "' of an animation event");
    }
  }
}
