/*
 * Drives game objects and their components through each frame, from the clock update to rendering.
 * Flags on a component (awoken, enable sent, started, torn down) record how far its life has gone,
 * and are tested before its callbacks are sent. Destroy requests and new components collect in
 * member lists while a pass runs; EndPass then tears down the destroyed and merges the new into
 * the hook schedules. Sequences, timed calls and delayed destroys refer to their targets through
 * handles, since a target may be gone by the time they come due.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

Runtime& Runtime::Get() {
  static Runtime runtime;
  return runtime;
}

namespace {
// A function-local list, so that registrations from other files' static
// initialisers find it built whatever order those run in.
std::vector<void (*)()>& ProcessResets() {
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

// The list is only appended to: Reset runs the functions in registration order, and one registered
// twice runs twice.
bool Runtime::AddProcessReset(void (*reset)()) {
  ProcessResets().push_back(reset);
  return true;
}

// ---- the frame ---------------------------------------------------------------

void Runtime::Frame(double realSeconds) {
  if (realSeconds < 0.0) realSeconds = 0.0;
  ++Time::frameCount_;
  Time::frameRealSeconds_ = realSeconds;
  Time::realtime_ += realSeconds;
  if (Time::held_) {
    Time::heldRealtime_ += realSeconds;
    Time::unscaledDeltaTime_ = Time::deltaTime_ = 0.0f;
  } else {
    Time::unscaledDeltaTime_ = static_cast<float>(realSeconds);
    // Only the scaled time is capped; the unscaled one keeps the whole frame. At time scale 2, a
    // frame of 0.01 s gives 0.02 s of game time, if the cap allows it.
    Time::deltaTime_ = std::min(static_cast<float>(realSeconds) * Time::timeScale_, Time::kMaximumDeltaTime);
  }
  Time::time_ += Time::deltaTime_;

  for (Subsystem* s : subsystems_) s->BeginFrame();
  // Comes before RunStarts, so that what was destroyed between frames gets no Start and what was
  // created is already in the schedules.
  EndPass();  // changes asked for between frames
  RunStarts();

  stepAccumulator_ += Time::deltaTime_;
  // The remainder carries over to later frames. With 0.02 s steps, frames of 1/60 s and time scale
  // 1, the first frame runs no step and leaves 0.0167; the second reaches 0.0333, runs one and
  // leaves 0.0133; the sixth reaches 0.02. The tolerance lets that last sum count as a full step
  // even if rounding leaves it just short.
  while (stepAccumulator_ >= Time::kFixedDeltaTime - 1e-7) {
    stepAccumulator_ -= Time::kFixedDeltaTime;
    Time::fixedTime_ += Time::kFixedDeltaTime;
    Time::inFixedStep_ = true;
    RunStarts();
    RunHook(fixedUpdates_, &Component::FixedUpdate);
    for (Subsystem* s : subsystems_) s->Simulate(Time::kFixedDeltaTime);
    EndPass();
    Time::inFixedStep_ = false;
  }

  // Runs ahead of the timed calls, so that calls owned by an object whose delay has just run out
  // find no owner and are dropped.
  RunDelayedDestroys();
  RunTimedCalls();
  RunStarts();
  RunHook(updates_, &Component::Update);
  RunSequences();
  RunHook(lateUpdates_, &Component::LateUpdate);
  SceneManager::ProcessLoads();
  if (drawing_) Redraw();
}

void Runtime::Redraw() {
  for (Subsystem* s : subsystems_) s->Render();
}

int Runtime::RunGameSeconds(double gameSeconds, const std::function<bool()>& stopWhen) {
  double until = Time::time_ + gameSeconds;
  int frames = 0;
  // A time short of the goal by no more than 1e-9 counts as reached, so rounding in the sum does
  // not cost an extra frame. A zero or negative gameSeconds runs no frame.
  while (Time::time_ < until - 1e-9 && !quitRequested_) {
    Frame(kHeadlessFrameSeconds);
    ++frames;
    if (stopWhen && stopWhen()) break;
    if (Time::deltaTime_ == 0.0f) break;
  }
  return frames;
}

void Runtime::Reset() {
  // A stopped entry is skipped, since a coroutine must not be destroyed twice. Sequences go before
  // the objects, so TearDown has none left to stop.
  for (auto& s : sequences_)
    if (!s.stopped) s.coroutine.destroy();
  sequences_.clear();
  timedCalls_.clear();
  deferredTimedCalls_.clear();
  delayedDestroys_.clear();
  // OnDisable and OnDestroy run in here and may still create components, so the two waiting lists
  // are cleared only afterwards.
  DestroyAllExceptSurvivors(false);
  awaitingAwake_.clear();
  awaitingStart_.clear();
  batchDepth_ = 0;
  stepAccumulator_ = 0.0;
  quitRequested_ = false;
  drawing_ = true;
  Time::deltaTime_ = Time::unscaledDeltaTime_ = 0.0f;
  Time::time_ = Time::fixedTime_ = Time::realtime_ = Time::heldRealtime_ = Time::levelLoadTime_ = 0.0;
  Time::frameCount_ = 0;
  Time::timeScale_ = 1.0f;
  Time::inFixedStep_ = false;
  Time::held_ = false;
  SceneManager::Forget();
  for (Subsystem* s : subsystems_) s->Reset();
  Random::InitState(Random::kInitialSeed);
  Prefab::ForgetRegistrations();
  for (void (*reset)() : ProcessResets()) reset();
}

Runtime::Clock Runtime::clock() const {
  return {.time = Time::time_,
          .fixedTime = Time::fixedTime_,
          .realtime = Time::realtime_,
          .heldRealtime = Time::heldRealtime_,
          .levelLoadTime = Time::levelLoadTime_,
          .stepAccumulator = stepAccumulator_,
          .frameCount = Time::frameCount_,
          .timeScale = Time::timeScale_,
          .held = Time::held_};
}

// The delta times are not part of a Clock: the next Frame computes them afresh before any pass
// reads them.
void Runtime::RestoreClock(const Clock& c) {
  Time::time_ = c.time;
  Time::fixedTime_ = c.fixedTime;
  Time::realtime_ = c.realtime;
  Time::heldRealtime_ = c.heldRealtime;
  Time::levelLoadTime_ = c.levelLoadTime;
  stepAccumulator_ = c.stepAccumulator;
  Time::frameCount_ = c.frameCount;
  Time::timeScale_ = c.timeScale;
  Time::held_ = c.held;
}

// Adding a subsystem twice has no further effect. The order of adding is the order in which
// BeginFrame, Simulate, Render and Reset reach the subsystems.
void Runtime::AddSubsystem(Subsystem& subsystem) {
  if (std::find(subsystems_.begin(), subsystems_.end(), &subsystem) == subsystems_.end())
    subsystems_.push_back(&subsystem);
}

void Runtime::RemoveSubsystem(Subsystem& subsystem) {
  subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), &subsystem), subsystems_.end());
}

// ---- objects and components ------------------------------------------------------

void Runtime::Register(GameObject& object) {
  // The object remembers its slot, so that EndPass can remove it without searching the list.
  object.index_ = objects_.size();
  objects_.push_back(&object);
}

// Joining a schedule and being awoken are separate: the hooks flagged in hooks_ take effect after
// the next EndPass, while Awake comes at once or, inside a batch, from EndBatch.
void Runtime::ComponentAdded(Component& c) {
  c.creationIndex_ = nextCreationIndex_++;
  if (c.hooks_ & GameObject::kFixedUpdate) fixedUpdates_.joining.push_back(&c);
  if (c.hooks_ & GameObject::kUpdate) updates_.joining.push_back(&c);
  if (c.hooks_ & GameObject::kLateUpdate) lateUpdates_.joining.push_back(&c);
  if (c.hooks_) schedulesDirty_ = true;
  if (batchDepth_ > 0) {
    c.awakeQueued_ = true;
    awaitingAwake_.push_back(&c);
  } else if (c.gameObject().activeInHierarchy()) {
    Awaken(c);
  }
  // On an inactive object, Awake waits until the object is first activated.
}

void Runtime::EndBatch() {
  // Only the outermost close goes on: at depth 2, the first call lowers the depth to 1 and
  // returns. A call with no batch open does nothing.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<Component*> waiting;
  // Swapped out first, so that an Awake which opens a batch of its own fills a fresh list while
  // this one is walked.
  waiting.swap(awaitingAwake_);
  // The sort must be stable to keep queue order among equals: execution orders 10, -5, 10 run as
  // -5, the first 10, the second 10.
  std::stable_sort(waiting.begin(), waiting.end(),
                   [](const Component* a, const Component* b) { return a->executionOrder_ < b->executionOrder_; });
  for (Component* c : waiting) {
    // Cleared even when the object is inactive and Awake is not sent, so that ActivationChanged
    // can queue or awaken the component later.
    c->awakeQueued_ = false;
    if (!c->tornDown_ && c->gameObject().activeInHierarchy()) Awaken(*c);
  }
}

void Runtime::Awaken(Component& c) {
  if (c.awoken_ || c.tornDown_) return;
  // Set before the call, so that an Awake which switches its own object off and on is not awoken
  // again. The conditions are tested afresh afterwards because Awake may have disabled the
  // component or already caused its OnEnable.
  c.awoken_ = true;
  c.Awake();
  if (c.enabled_ && !c.enableSent_ && !c.tornDown_ && c.gameObject().activeInHierarchy()) SendEnable(c);
}

void Runtime::SendEnable(Component& c) {
  c.enableSent_ = true;
  c.OnEnable();
  // Start is queued at the first enable only; the two flags keep a component that is switched off
  // and on from being queued twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    awaitingStart_.push_back(&c);
  }
}

void Runtime::SendDisable(Component& c) {
  c.enableSent_ = false;
  c.OnDisable();
}

void Runtime::ActivationChanged(GameObject& o) {
  // Parents first, children in their order: OnEnable/OnDisable where the effective state flips.
  Transform* parent = o.transform_.parent();
  // An object is effectively active only if it and its parent both are. Switching on a child of an
  // inactive parent therefore changes nothing yet, and the child follows when the parent is
  // activated.
  bool nowActive = o.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (nowActive == o.activeInHierarchy_) return;  // this subtree keeps its state
  o.activeInHierarchy_ = nowActive;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.tornDown_) continue;
    if (!nowActive) {
      // Deactivation ends sequences for good, even those of a disabled component; reactivating the
      // object does not resume them.
      StopSequences(c);
      if (c.enableSent_) SendDisable(c);
    } else if (!c.awoken_) {
      if (batchDepth_ == 0) {
        Awaken(c);
      } else if (!c.awakeQueued_) {
        c.awakeQueued_ = true;
        awaitingAwake_.push_back(&c);
      }
    } else if (c.enabled_ && !c.enableSent_) {
      SendEnable(c);
    }
    if (o.activeInHierarchy_ != nowActive) return;  // a callback flipped it back, and handled the subtree
  }
  // By index: a callback may reparent children while we walk them.
  const auto& children = o.transform_.children();
  for (size_t i = 0; i < children.size(); ++i) ActivationChanged(children[i]->gameObject());
}

// Marks the whole subtree but queues only its root, so a later request for a child is ignored.
// Nothing is torn down until EndPass.
void Runtime::RequestDestroy(GameObject& object) {
  if (object.destroyRequested_) return;
  MarkDestroyRequested(object);
  objectsToDestroy_.push_back(Handle<GameObject>(object));
}

void Runtime::MarkDestroyRequested(GameObject& o) {
  o.destroyRequested_ = true;
  for (Transform* child : o.transform_.children()) MarkDestroyRequested(child->gameObject());
}

void Runtime::RequestDestroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  componentsToDestroy_.push_back(Handle<Component>(component));
}

// OnDisable is sent only to match an earlier OnEnable, and OnDestroy only to match an Awake: a
// component whose object was never active gets neither.
void Runtime::TearDown(Component& c) {
  if (c.tornDown_) return;
  StopSequences(c);
  if (c.enableSent_) SendDisable(c);
  if (c.awoken_) c.OnDestroy();
  c.tornDown_ = true;
}

// ---- passes ---------------------------------------------------------------------

void Runtime::RunStarts() {
  // Repeats until no Start is waiting, since a Start may create or enable further components. Each
  // round ends with EndPass, so these are in the schedules before they are started.
  while (!awaitingStart_.empty()) {
    std::vector<Component*> starting;
    starting.swap(awaitingStart_);
    std::stable_sort(starting.begin(), starting.end(), [](const Component* a, const Component* b) {
      return a->executionOrder_ < b->executionOrder_;
    });
    for (Component* c : starting) {
      c->startQueued_ = false;
      // A component disabled before its start is queued again by its next OnEnable.
      if (c->tornDown_ || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
    EndPass();
  }
}

// Walks the schedule in execution order. A component created in Update joins at the EndPass below,
// but the started_ test keeps it out of LateUpdate until its Start has run.
void Runtime::RunHook(Schedule& schedule, void (Component::*hook)()) {
  const size_t count = schedule.active.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = schedule.active[i];
    if (!c->started_ || c->tornDown_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
    (c->*hook)();
  }
  EndPass();
}

void Runtime::RunTimedCalls() {
  const double now = Time::time_;
  // Without this mark, an operation that queues itself again with no delay would keep the loop
  // below running forever.
  const std::uint64_t before = nextTimedCallOrder_;  // calls added during this pass wait for the next
  deferredTimedCalls_.clear();
  while (!timedCalls_.empty() && timedCalls_.front().due <= now + 1e-9) {
    std::pop_heap(timedCalls_.begin(), timedCalls_.end(), std::greater<>());
    TimedCall call = timedCalls_.back();
    timedCalls_.pop_back();
    if (call.order >= before) {
      deferredTimedCalls_.push_back(call);
      continue;
    }
    Component* c = call.owner.get();
    // The next due time counts from the last due time, not from now, so repeats do not drift. A
    // call due at 1.0 with rate 0.5, reached at 2.2, runs once and is queued for 1.5; that one is
    // deferred and runs in the next frame, so a late repeat catches up one call per frame.
    if (!c || c->tornDown_) continue;
    // Queued before the call, so the operation can cancel its own repeat.
    if (call.repeatRate > 0.0f) PushTimedCall({call.due + call.repeatRate, call.repeatRate, 0, call.owner, call.operation});
    call.operation->call(*c, {});
  }
  // Put back directly rather than through PushTimedCall, which would give them new order numbers
  // and so change their turn among calls due at the same time.
  for (const TimedCall& call : deferredTimedCalls_) {
    timedCalls_.push_back(call);
    std::push_heap(timedCalls_.begin(), timedCalls_.end(), std::greater<>());
  }
  deferredTimedCalls_.clear();
  EndPass();
}

void Runtime::PushTimedCall(TimedCall call) {
  call.order = nextTimedCallOrder_++;
  timedCalls_.push_back(call);
  std::push_heap(timedCalls_.begin(), timedCalls_.end(), std::greater<>());
}

// A negative delay counts as 0. The order given here is a placeholder that PushTimedCall replaces.
void Runtime::AddTimedCall(Component& owner, const OperationTable::Entry& operation, float delay, float repeatRate) {
  const double due = Time::timeAsDouble() + std::max(0.0f, delay);
  PushTimedCall({due, repeatRate, 0, Handle<Component>(owner), &operation});
}

// Whether a pending call is `owner`'s, and of `operation` when one is named.
static bool CallMatches(const Component* callOwner, std::string_view callName, const Component& owner,
                        const std::string_view* operation) {
  return callOwner == &owner && (!operation || callName == *operation);
}

void Runtime::CancelTimedCalls(const Component& owner, const std::string_view* operation) {
  auto matches = [&](const TimedCall& t) { return CallMatches(t.owner.get(), t.operation->name, owner, operation); };
  // Erasing from the middle breaks the heap order that RunTimedCalls relies on, so the heap is
  // rebuilt. The deferred list is a plain list and needs no such repair.
  if (std::erase_if(timedCalls_, matches) > 0) std::make_heap(timedCalls_.begin(), timedCalls_.end(), std::greater<>());
  std::erase_if(deferredTimedCalls_, matches);
}

bool Runtime::HasTimedCall(const Component& owner, const std::string_view* operation) const {
  auto matches = [&](const TimedCall& t) { return CallMatches(t.owner.get(), t.operation->name, owner, operation); };
  return std::any_of(timedCalls_.begin(), timedCalls_.end(), matches) ||
         std::any_of(deferredTimedCalls_.begin(), deferredTimedCalls_.end(), matches);
}

SequenceId Runtime::AddSequence(Component& owner, Sequence sequence) {
  // From here on the runtime owns the coroutine and must destroy it on every path. An id of 0
  // means that nothing was started.
  auto coroutine = sequence.release();
  if (!coroutine) return 0;
  if (!owner.gameObject().activeInHierarchy() || owner.tornDown_) {
    Debug::LogError("StartSequence: '" + owner.gameObject().name + "' is inactive; the sequence is not started");
    coroutine.destroy();
    return 0;
  }
  SequenceId id = nextSequenceId_++;
  // Listed before its first resume, so that the sequence can be stopped from within its own first
  // stretch, which runs right here up to its first wait.
  sequences_.push_back({id, Handle<Component>(owner), coroutine, false});
  SequenceId outer = resumingSequence_;
  resumingSequence_ = id;
  coroutine.resume();
  resumingSequence_ = outer;
  // Looked up again by id, since sequences started during the resume may have moved the list. A
  // finished entry is only marked: RunSequences may be walking the list by index, and erases it at
  // the end of its pass.
  for (auto& s : sequences_) {
    if (s.id != id) continue;
    if (!s.stopped && coroutine.done()) s.stopped = true;
    if (s.stopped) coroutine.destroy();
    break;
  }
  return id;
}

void Runtime::StopSequence(SequenceId id) {
  for (auto& s : sequences_) {
    if (s.id != id || s.stopped) continue;
    s.stopped = true;
    // A sequence that stops itself is destroyed once it has suspended.
    if (id != resumingSequence_) s.coroutine.destroy();
  }
}

void Runtime::StopSequences(const Component& owner) {
  for (auto& s : sequences_) {
    if (s.stopped || s.owner.get() != &owner) continue;
    s.stopped = true;
    if (s.id != resumingSequence_) s.coroutine.destroy();
  }
}

size_t Runtime::runningSequences() const {
  return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(), [](auto& s) { return !s.stopped; }));
}

void Runtime::RunSequences() {
  // Sequences added during this pass have already run to their first wait in AddSequence, so they
  // are left for the next frame.
  const size_t count = sequences_.size();
  for (size_t i = 0; i < count; ++i) {
    if (sequences_[i].stopped) continue;
    Component* owner = sequences_[i].owner.get();
    if (!owner || owner->tornDown_ || !owner->gameObject().activeInHierarchy()) {
      sequences_[i].stopped = true;
      sequences_[i].coroutine.destroy();
      continue;
    }
    const SequenceWait& wait = sequences_[i].coroutine.promise().wait;
    bool ready = false;
    switch (wait.kind) {
      case SequenceWait::Kind::NextFrame: ready = Time::frameCount_ > wait.frame; break;
      case SequenceWait::Kind::GameTime: ready = Time::time_ >= wait.until - 1e-9; break;
      case SequenceWait::Kind::RealTime: ready = Time::playingRealtime() >= wait.until - 1e-9; break;
    }
    if (!ready) continue;
    // The handle is copied out because a resume may add sequences and move the list's storage.
    auto coroutine = sequences_[i].coroutine;
    resumingSequence_ = sequences_[i].id;
    coroutine.resume();
    resumingSequence_ = 0;
    RunningSequence& s = sequences_[i];  // the list may have grown during the resume
    // Covers both a sequence that ran to its end and one stopped during its own resume, whose
    // coroutine StopSequence and StopSequences leave for this point.
    if (s.stopped || coroutine.done()) {
      s.stopped = true;
      coroutine.destroy();
    }
  }
  std::erase_if(sequences_, [](const RunningSequence& s) { return s.stopped; });
  EndPass();
}

void Runtime::RunDelayedDestroys() {
  const double now = Time::time_;
  std::vector<DelayedDestroy> due;
  // Due entries are moved out of the list before any is acted on. An entry whose target has
  // already gone is dropped without a request.
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
    if (d.due > now + 1e-9) return false;
    due.push_back(d);
    return true;
  });
  for (const DelayedDestroy& d : due) {
    Object* target = d.target.get();
    if (!target) continue;
    if (d.isObject)
      RequestDestroy(static_cast<GameObject&>(*target));
    else
      RequestDestroy(static_cast<Component&>(*target));
  }
  EndPass();
}

void Runtime::EndPass() {
  // 1. Take apart what was destroyed during the pass; OnDestroy may destroy more.
  std::vector<GameObject*> deadObjects;
  std::vector<Component*> deadComponents;
  // Swapping each list out lets OnDestroy queue more while the batch is walked; the outer loop
  // runs until neither list has anything left.
  while (!objectsToDestroy_.empty() || !componentsToDestroy_.empty()) {
    std::vector<Handle<Component>> components;
    components.swap(componentsToDestroy_);
    for (auto& h : components)
      if (Component* c = h.get(); c && !c->tornDown_) {
        TearDown(*c);
        deadComponents.push_back(c);
      }
    std::vector<Handle<GameObject>> roots;
    roots.swap(objectsToDestroy_);
    for (auto& h : roots) {
      GameObject* root = h.get();
      if (!root || root->tornDown_) continue;
      // Only the root is unlinked, because its parent may live on and must not keep a pointer to a
      // freed child. The links inside the subtree stay, as the walk below follows them.
      if (Transform* parent = root->transform_.parent()) parent->RemoveChild(&root->transform_);
      root->transform_.parent_ = nullptr;
      root->transform_.MarkMoved();
      std::vector<GameObject*> stack{root};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->tornDown_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i) TearDown(*o->components_[i]);
        deadObjects.push_back(o);
        for (Transform* child : o->transform_.children()) stack.push_back(&child->gameObject());
      }
    }
  }

  // 2. Drop the dead from every list, then free them.
  if (!deadObjects.empty() || !deadComponents.empty()) {
    // Components are held here by raw pointer, so the torn-down ones must leave each list before
    // anything is freed.
    auto dead = [](const Component* c) { return c->tornDown_; };
    for (Schedule* s : {&fixedUpdates_, &updates_, &lateUpdates_}) {
      std::erase_if(s->active, dead);
      std::erase_if(s->joining, dead);
    }
    std::erase_if(awaitingStart_, dead);
    std::erase_if(awaitingAwake_, dead);
    for (Component* c : deadComponents) {
      if (c->gameObject_->tornDown_) continue;  // freed with its object below
      std::erase_if(c->gameObject_->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // The last object fills the gap and takes over its index. Removing B from A, B, C, D gives A,
    // D, C, with D now at index 1, so the order of objects_ is not creation order.
    for (GameObject* o : deadObjects) {
      GameObject* last = objects_.back();
      objects_[o->index_] = last;
      last->index_ = o->index_;
      objects_.pop_back();
    }
    for (GameObject* o : deadObjects) delete o;
  }

  // 3. Components created during the pass join the schedules, in execution order
  //    (after those of the same order already there).
  if (schedulesDirty_) {
    schedulesDirty_ = false;
    for (Schedule* s : {&fixedUpdates_, &updates_, &lateUpdates_}) {
      for (Component* c : s->joining) {
        // A component that belongs at the end is simply appended. Otherwise it goes after its
        // equals: order 0 joining 0, 0, 10 lands just before the 10.
        if (s->active.empty() || s->active.back()->executionOrder_ <= c->executionOrder_) {
          s->active.push_back(c);
          continue;
        }
        auto at = std::upper_bound(s->active.begin(), s->active.end(), c, [](const Component* a, const Component* b) {
          return a->executionOrder_ < b->executionOrder_;
        });
        s->active.insert(at, c);
      }
      s->joining.clear();
    }
  }
}

// Only roots are looked at, so the survive flag on a child does not save it from being destroyed
// with its root.
void Runtime::DestroyAllExceptSurvivors(bool keepSurvivors) {
  std::vector<GameObject*> roots;
  for (GameObject* o : objects_)
    if (!o->transform_.parent() && !(keepSurvivors && o->surviveLoads_)) roots.push_back(o);
  for (GameObject* o : roots) RequestDestroy(*o);
  EndPass();
}
