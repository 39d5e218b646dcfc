// The runtime: owns every GameObject, drives the lifecycle of components and
// runs the frame. One frame, in this order:
//
//   1. input            Subsystem::BeginFrame; then changes asked for
//                       between frames are applied, and Start of new components
//   2. game steps       as many 0.02 s steps as the scaled frame time allows,
//                       each: Start of new components, FixedUpdate,
//                       Subsystem::Simulate (physics step, contact and trigger events)
//   3. timed calls      Invoke / InvokeRepeating calls that are due
//   4. Start            of components created since the steps
//   5. Update
//   6. sequences        coroutines whose wait is over
//   7. LateUpdate
//   8. scene loads      requested this frame or due from LoadSceneAsync
//   9. rendering        Subsystem::Render
//
// Each of these is a pass (each game step is one). The lists a pass walks never change under it:
// components created during a pass join the schedules when it ends, and
// objects destroyed during a pass are taken apart when it ends (their handles
// read empty from then on). Activation takes effect at once: OnDisable and
// OnEnable are sent immediately and an inactive object is skipped.
//
// While game time is held (a full-screen advert is up, Time::held) a frame
// still runs every pass, but passes no game time: no game steps run, and no
// timed call or game-time or real-time wait comes due; input, Update,
// LateUpdate, scene loads and drawing go on, so the advert can be seen and
// closed.
//
// Headless, every frame advances real time by a fixed 1/60 s, so a seeded run
// repeats exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Time.h"

class Runtime {
 public:
  static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

  static Runtime& Get();

  /// The clocks and the part of a game step not run yet: what a recording
  /// keeps of the moment its match began, so that a replay's frames run the
  /// same game steps at the same game times.
  struct Clock {
    double time = 0, fixedTime = 0, realtime = 0, heldRealtime = 0, levelLoadTime = 0;
    double stepAccumulator = 0;
    int frameCount = 0;
    float timeScale = 1;
    bool held = false;
    bool operator==(const Clock&) const = default;
  };
  Clock clock() const;
  void RestoreClock(const Clock& clock);

  /// Runs one frame that took `realSeconds` of real time.
  void Frame(double realSeconds);
  /// While off, frames skip rendering (a replay running ahead draws only
  /// the last of the frames it runs at once).
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  /// Draws the scene as it stands, running nothing else.
  void Redraw();
  /// Runs frames of 1/60 s until `gameSeconds` more of game time have passed,
  /// quitting has been requested or `stopWhen` (checked after each frame)
  /// says so. It stops, too, after a frame in which no game time passed (the
  /// game is held, or the time scale is 0), which would otherwise never end.
  /// Returns the number of frames run.
  int RunGameSeconds(double gameSeconds, const std::function<bool()>& stopWhen = {});

  /// Destroys every object (surviving ones too), drops timed calls and
  /// sequences, resets the clocks, the random generator and the prefab
  /// registrations, and runs every process reset: the state of a fresh process.
  void Reset();

  /// Registers how a module puts its process-wide values (a session record,
  /// a remembered choice, a scene-wide setting) back to their start; Reset
  /// runs every one, after the objects are gone. Meant for an initialiser
  /// beside the values (a static inline member beside static inline members,
  /// a constant in the .cpp beside file-local ones), so that whatever links
  /// the values in also links their reset. Returns true.
  static bool AddProcessReset(void (*reset)());

  void AddSubsystem(Subsystem& subsystem);
  void RemoveSubsystem(Subsystem& subsystem);

  /// Holds game time (see Time) from the next frame on, or lets it go again.
  void SetTimeHeld(bool held) { Time::held_ = held; }

  /// Asks the main loop to end after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// While a batch is open, new components wait; when the outermost batch
  /// closes they are awoken in creation order (by execution order between
  /// classes). Scene builds and Instantiate run inside a batch.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  const std::vector<GameObject*>& objects() const { return objects_; }
  size_t pendingTimedCalls() const { return timedCalls_.size(); }
  size_t runningSequences() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  friend void Destroy(GameObject&, float);
  friend void Destroy(Component&, float);

  struct TimedCall {
    double due;
    float repeatRate;  // 0 for a single call
    std::uint64_t order;
    Handle<Component> owner;
    const OperationTable::Entry* operation;  // in the owner's class table, which outlives it
    bool operator>(const TimedCall& o) const { return due != o.due ? due > o.due : order > o.order; }
  };
  struct RunningSequence {
    SequenceId id;
    Handle<Component> owner;
    coro::coroutine_handle<Sequence::promise_type> coroutine;
    bool stopped = false;
  };
  struct DelayedDestroy {
    double due;
    Handle<Object> target;
    bool isObject;
  };
  struct Schedule {
    std::vector<Component*> active;
    std::vector<Component*> joining;
  };

  Runtime() = default;

  // Object and component lifecycle, called by GameObject and Component.
  void Register(GameObject& object);
  void ComponentAdded(Component& component);
  void Awaken(Component& component);
  void SendEnable(Component& component);
  void SendDisable(Component& component);
  void ActivationChanged(GameObject& object);
  void RequestDestroy(GameObject& object);
  void RequestDestroy(Component& component);
  void MarkDestroyRequested(GameObject& object);
  void AddTimedCall(Component& owner, const OperationTable::Entry& operation, float delay, float repeatRate);
  void PushTimedCall(TimedCall call);
  /// Drops `owner`'s pending calls, of one operation or (nullptr) all.
  void CancelTimedCalls(const Component& owner, const std::string_view* operation);
  bool HasTimedCall(const Component& owner, const std::string_view* operation) const;
  SequenceId AddSequence(Component& owner, Sequence sequence);
  void StopSequences(const Component& owner);
  void StopSequence(SequenceId id);

  // Frame passes.
  void RunStarts();
  void RunHook(Schedule& schedule, void (Component::*hook)());
  void RunTimedCalls();
  void RunSequences();
  void RunDelayedDestroys();
  void EndPass();
  void DestroyNow(GameObject& object);
  void TearDown(Component& component);
  void DestroyAllExceptSurvivors(bool keepSurvivors);

  std::vector<GameObject*> objects_;  // owned; deleted only by DestroyNow
  std::vector<Subsystem*> subsystems_;
  std::vector<Component*> awaitingAwake_;
  std::vector<Component*> awaitingStart_;
  Schedule fixedUpdates_, updates_, lateUpdates_;
  std::vector<Handle<GameObject>> objectsToDestroy_;
  std::vector<Handle<Component>> componentsToDestroy_;
  std::vector<DelayedDestroy> delayedDestroys_;
  // A heap, earliest due on top (std::push_heap with std::greater); a vector
  // rather than a priority queue, so calls can be cancelled.
  std::vector<TimedCall> timedCalls_;
  std::vector<TimedCall> deferredTimedCalls_;  // added while the timed-call pass runs
  std::vector<RunningSequence> sequences_;
  double stepAccumulator_ = 0.0;
  std::uint64_t nextTimedCallOrder_ = 0;
  SequenceId nextSequenceId_ = 1;
  SequenceId resumingSequence_ = 0;
  unsigned long long nextCreationIndex_ = 0;
  int batchDepth_ = 0;
  bool schedulesDirty_ = false;
  bool quitRequested_ = false;
  bool drawing_ = true;
};
