// The order of component callbacks across a frame and an object's life.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"

namespace {
// Shared by all recorders, so that one list shows how the callbacks of different objects
// interleave.
std::vector<std::string> calls;

// Records every callback it receives as "<object>:<hook>".
class Recorder : public Component {
 public:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override {
    // Recorded before the options below act, so whatever StartSequence runs at once shows up after
    // "Start".
    Record("Start");
    if (invokeOnStart) Invoke("Tick", 0.0f);
    if (sequenceOnStart) StartSequence(EveryFrame());
  }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void Tick() { Record("Tick"); }

  const OperationTable& operations() const override {
    // Maps the name given to Invoke to the method it stands for. The table is static, so it is
    // built once and the returned reference stays valid.
    static const OperationTable table = OperationTable::Of<Recorder>({{"Tick", &Recorder::Tick}});
    return table;
  }

  bool invokeOnStart = false;
  bool sequenceOnStart = false;

 private:
  Sequence EveryFrame() {
    for (;;) {
      Record("Sequence");
      // Hands control back until the next frame; without this the endless loop would never return.
      co_await NextFrame{};
    }
  }
  void Record(const char* hook) { calls.push_back(gameObject().name + ":" + hook); }
};

class EarlyRecorder : public Recorder {
 public:
  // A lower order runs first, which puts this class ahead of plain recorders whatever the order of
  // creation.
  static constexpr int executionOrder = -10;
};

// Only overrides Awake: it must never be scheduled for the per-step hooks.
class Passive : public Component {};

class LifecycleTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    // Done after the base set-up, so that callbacks recorded during it are dropped as well.
    calls.clear();
  }
};

TEST_F(LifecycleTest, FrameRunsEveryHookInTheWrittenOrder) {
  Runtime& rt = Runtime::Get();
  rt.BeginBatch();
  auto& a = GameObject::Create("a").AddComponent<Recorder>();
  a.invokeOnStart = true;
  a.sequenceOnStart = true;
  GameObject::Create("b").AddComponent<Recorder>();
  EXPECT_TRUE(calls.empty()) << "Awake waits until the batch (the scene build) is complete";
  rt.EndBatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));

  calls.clear();
  rt.Frame(0.02);  // exactly one game step
  // A sequence runs at once up to its first co_await, so "a:Sequence" comes before b has even
  // started. An Invoke with no delay still waits: Tick runs after the game step and before the
  // updates.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:Start", "a:Sequence", "b:Start", "a:FixedUpdate", "b:FixedUpdate",
                                             "a:Tick", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));

  calls.clear();
  rt.Frame(0.02);
  // From the second frame on the sequence resumes between Update and LateUpdate. Start and Tick
  // are gone, since each happens once.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:Sequence",
                                             "a:LateUpdate", "b:LateUpdate"}));

  calls.clear();
  a.gameObject().SetActive(false);
  rt.Frame(0.02);
  a.gameObject().SetActive(true);
  // Activation changes made between frames call their hooks immediately, hence OnDisable before
  // b's frame and OnEnable after it. While inactive, a gets no hooks and its sequence stands
  // still.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:OnDisable", "b:FixedUpdate", "b:Update", "b:LateUpdate", "a:OnEnable"}));

  calls.clear();
  Destroy(a.gameObject());
  EXPECT_TRUE(calls.empty()) << "destroy waits for the end of the pass";
  rt.Frame(0.02);
  // The teardown comes first in the frame, ahead of the other object's hooks, so a gets no further
  // Update.
  EXPECT_EQ(calls.front(), "a:OnDisable");
  EXPECT_EQ(calls[1], "a:OnDestroy");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:Update"), 0);
}

TEST_F(LifecycleTest, ExecutionOrderPlacesClassesBeforeOthers) {
  Runtime& rt = Runtime::Get();
  rt.BeginBatch();
  // Created first on purpose: only the execution order can put "early" ahead of it.
  GameObject::Create("late").AddComponent<Recorder>();
  GameObject::Create("early").AddComponent<EarlyRecorder>();
  rt.EndBatch();
  rt.Frame(0.02);
  // Awake and OnEnable run as a pair for one component before the next is touched, whereas every
  // later hook goes through both components before the following hook begins.
  EXPECT_EQ(calls, (std::vector<std::string>{"early:Awake", "early:OnEnable", "late:Awake", "late:OnEnable",
                                             "early:Start", "late:Start", "early:FixedUpdate", "late:FixedUpdate",
                                             "early:Update", "late:Update", "early:LateUpdate", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, SubtreeActivationFollowsParents) {
  auto& parent = GameObject::Create("p");
  auto& child = GameObject::Create("c", &parent.transform());
  auto& grandchild = GameObject::Create("g", &child.transform());
  parent.AddComponent<Recorder>();
  child.AddComponent<Recorder>();
  calls.clear();

  parent.SetActive(false);
  EXPECT_FALSE(grandchild.activeInHierarchy());
  EXPECT_TRUE(grandchild.activeSelf());
  // The parent is told before the child. The grandchild has no recorder yet, and its own active
  // flag stays on although it is inactive in the hierarchy.
  EXPECT_EQ(calls, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));

  calls.clear();
  child.SetActive(false);
  EXPECT_TRUE(calls.empty()) << "already inactive through its parent";
  grandchild.AddComponent<Recorder>();
  EXPECT_TRUE(calls.empty()) << "a component on an inactive object is not awoken";
  parent.SetActive(true);
  // The child was switched off by its own flag in the meantime, so reactivating the parent stops
  // there and the grandchild stays inactive too.
  EXPECT_EQ(calls, (std::vector<std::string>{"p:OnEnable"}));
  EXPECT_FALSE(grandchild.activeInHierarchy());

  calls.clear();
  child.SetActive(true);
  // The child was awoken earlier and only gets OnEnable; the grandchild's recorder was added while
  // inactive, so its postponed Awake comes now.
  EXPECT_EQ(calls, (std::vector<std::string>{"c:OnEnable", "g:Awake", "g:OnEnable"}));

  // Reparenting under an inactive object deactivates.
  auto& shelf = GameObject::Create("shelf");
  shelf.SetActive(false);
  calls.clear();
  child.transform().SetParent(&shelf.transform());
  EXPECT_EQ(calls, (std::vector<std::string>{"c:OnDisable", "g:OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
  auto& r = GameObject::Create("r").AddComponent<Recorder>();
  r.SetEnabled(false);
  // Drops the Awake, OnEnable and OnDisable from the set-up above. Awake is not repeated below,
  // because disabling a component postpones only its Start.
  calls.clear();
  Frames(3, 0.02);
  EXPECT_TRUE(calls.empty());
  r.SetEnabled(true);
  Frames(1, 0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, HandlesReadEmptyOnceTheTargetIsDestroyed) {
  auto& object = GameObject::Create("doomed");
  auto& recorder = object.AddComponent<Recorder>();
  Handle<GameObject> objectHandle(object);
  Handle<Recorder> componentHandle(recorder);
  // A handle to a derived component converts to one of its base type, and must go empty along with
  // the original.
  Handle<Component> baseHandle = componentHandle;
  Destroy(object);
  EXPECT_TRUE(objectHandle) << "still there until the pass ends";
  Frames(1);
  EXPECT_FALSE(objectHandle);
  EXPECT_FALSE(componentHandle);
  EXPECT_FALSE(baseHandle);
  EXPECT_EQ(componentHandle.get(), nullptr);

  // The freed slot is reused by the next object; the old handles stay empty.
  auto& next = GameObject::Create("next");
  EXPECT_FALSE(objectHandle);
  EXPECT_EQ(Handle<GameObject>(next).get(), &next);
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
}

// Creates and destroys objects from inside Update.
class Spawner : public Component {
 public:
  void Update() override {
    ++updates;
    // Acts on the first update only; later updates just count while the delayed destroy runs down.
    if (updates == 1) {
      spawned = GameObject::Create("spawned").AddComponent<Recorder>();
      if (victim) Destroy(*victim);
      Destroy(gameObject(), 0.5f);
    }
  }
  int updates = 0;
  Handle<Recorder> spawned;
  Handle<GameObject> victim;
};

TEST_F(LifecycleTest, StructuralChangesDuringAPassWaitForItsEnd) {
  auto& spawner = GameObject::Create("spawner").AddComponent<Spawner>();
  auto& victim = GameObject::Create("victim");
  victim.AddComponent<Recorder>();
  spawner.victim = victim;
  calls.clear();

  // Half a game step, so FixedUpdate has to wait for the second frame, when 0.01 + 0.01 reaches
  // 0.02. The spawner was created first, so it marks the victim before the victim's own Update;
  // that still runs, but the teardown precedes LateUpdate.
  Frames(1, 0.01);  // no game step: Start, Update, LateUpdate only
  // The object made during Update is awoken at once but neither updated nor
  // started in the pass that made it; the victim's teardown comes after all updates.
  EXPECT_EQ(calls, (std::vector<std::string>{"victim:Start", "spawned:Awake", "spawned:OnEnable", "victim:Update",
                                             "victim:OnDisable", "victim:OnDestroy"}));
  ASSERT_TRUE(spawner.spawned);
  calls.clear();
  Frames(1, 0.01);
  EXPECT_EQ(calls, (std::vector<std::string>{"spawned:Start", "spawned:FixedUpdate", "spawned:Update",
                                             "spawned:LateUpdate"}));

  // Taken while the spawner still exists, because the plain reference must not be used once it is
  // destroyed.
  Handle<Spawner> handle(spawner);
  // The delay of 0.5 s began in the first frame, at 0.01 s. These frames reach 0.27 s, short of
  // its end, and the 30 after them reach 0.57 s, past it.
  Frames(25, 0.01);
  EXPECT_TRUE(handle) << "a delayed destroy waits its game time";
  Frames(30, 0.01);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, PrefabsBuildFreshCopiesAndLiveCopiesRerunTheirPrefab) {
  int builds = 0;
  const Prefab& crate = Prefab::Register("Crate", [&](GameObject& root) {
    // Counts runs of the builder: registering makes none, and each Instantiate makes one,
    // including the copy of a live object.
    ++builds;
    root.tag = "Crate";
    GameObject::Create("Lid", &root.transform()).transform().SetLocalPosition({0, 1, 0});
    root.AddComponent<Recorder>();
  });
  GameObject& first = Instantiate(crate, {5, 0, 0}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(first.name, "Crate(Clone)");
  EXPECT_EQ(calls, (std::vector<std::string>{"Crate(Clone):Awake", "Crate(Clone):OnEnable"}));
  EXPECT_EQ(first.transform().Find("Lid")->position().y, 1.0f);

  first.transform().SetPosition({1, 2, 3});
  GameObject* copy = Instantiate(first);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(builds, 2);
  // The copy takes the live object's present position, not the one the first was made at, and its
  // name does not gain a second "(Clone)".
  EXPECT_EQ(copy->transform().position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(copy->name, "Crate(Clone)");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Crate").size(), 2u);

  EXPECT_EQ(Instantiate(GameObject::Create("hand-made")), nullptr);
  EXPECT_TRUE(Logged("was not made from a prefab"));
}

TEST_F(LifecycleTest, FindsByNameTagAndType) {
  auto& a = GameObject::Create("Ball");
  a.tag = "Player";
  auto& b = GameObject::Create("Hidden");
  b.AddComponent<Passive>();
  b.SetActive(false);
  EXPECT_EQ(GameObject::Find("Ball"), &a);
  EXPECT_EQ(GameObject::FindWithTag("Player"), &a);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "inactive objects are not found";
  EXPECT_EQ(GameObject::FindObjectOfType<Passive>(), nullptr);
  // The argument true includes inactive objects in the search.
  EXPECT_NE(GameObject::FindObjectOfType<Passive>(true), nullptr);
  b.SetActive(true);
  EXPECT_EQ(GameObject::FindObjectsOfType<Passive>().size(), 1u);
}

TEST_F(LifecycleTest, ManyObjectsDestroyedTogetherAreAllFreed) {
  // Handles can still be asked after their objects are gone, where plain pointers would dangle.
  std::vector<Handle<GameObject>> handles;
  for (int i = 0; i < 200; ++i) {
    auto& o = GameObject::Create("o" + std::to_string(i));
    o.AddComponent<Recorder>();
    handles.emplace_back(o);
  }
  Frames(1);
  for (int i = 0; i < 200; i += 2) Destroy(*handles[i]);
  Frames(1);
  int alive = 0;
  for (auto& h : handles) alive += h ? 1 : 0;
  EXPECT_EQ(alive, 100);
  // The runtime's own list must shrink as well: the 100 objects with even numbers are removed from
  // it, not merely marked.
  EXPECT_EQ(Runtime::Get().objects().size(), 100u);
}
}  // namespace
