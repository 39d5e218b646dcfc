// Game time, game steps, timed calls and sequences under time scales.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace {
// Drives the runtime by a chosen number of frames under different time scales and compares what
// ran with the game time and real time that passed. One component counts game steps, timed calls
// and sequence ticks, and notes the real time at which a call or wait ended. Time and the runtime
// are global, so tests that try several settings reset the runtime between them and set the scale
// again before running frames.
class Counter : public Component {
 public:
  void FixedUpdate() override { ++steps; }
  void Fire() {
    ++fired;
    firedAtRealTime = Time::realtimeSinceStartup();
  }
  // Timed calls find their method by the name in this table, so a name absent from it is refused
  // when the call is requested.
  const OperationTable& operations() const override {
    static const OperationTable table = OperationTable::Of<Counter>({{"Fire", &Counter::Fire}});
    return table;
  }
  // Never finishes by itself, so it ends only when the runtime stops it. It counts before its
  // first wait: starting it gives 1, and three frames later the count is 4.
  Sequence Count() {
    for (;;) {
      ++sequenceTicks;
      co_await NextFrame{};
    }
  }
  Sequence Waits(bool realTime) {
    if (realTime)
      co_await WaitForSecondsRealtime{1.0};
    else
      co_await WaitForSeconds{1.0};
    waitEndedAtRealTime = Time::realtimeSinceStartup();
  }

  int steps = 0;
  int fired = 0;
  int sequenceTicks = 0;
  // -1 means not yet, since the real time since startup cannot be negative.
  float firedAtRealTime = -1;
  float waitEndedAtRealTime = -1;
};

using TimeTest = RuntimeFixture;

// The expected steps are the scaled time divided by a step of 0.02 s, rounded down. At scale 0.5,
// 60 frames of 1/60 s make 0.5 game seconds and 25 steps; the capped frame gives 0.333 / 0.02, so
// 16; the pause gathers 0.01 s, less than one step.
TEST_F(TimeTest, GameStepsPerFrameFollowTheScaledTime) {
  struct Case {
    float timeScale;
    double frameSeconds;
    int frames;
    int expectedSteps;
  } cases[] = {
      {1.0f, 1.0 / 60, 60, 50},   // 50 steps per game second
      {0.5f, 1.0 / 60, 60, 25},   // slow motion halves them
      {2.0f, 1.0 / 60, 60, 100},  // fast forward doubles them
      {1.0f, 0.02, 10, 10},
      {1.0f, 1.0, 1, 16},        // a long frame is capped at 0.333 s of game time
      {0.001f, 1.0 / 60, 600, 0}, // pause: ten real seconds pass no step
  };
  for (const Case& c : cases) {
    // Starts each case from a fresh runtime, so that no part of a step left over from the last
    // case adds to this one.
    Runtime::Get().Reset();
    auto& counter = GameObject::Create("counter").AddComponent<Counter>();
    Time::SetTimeScale(c.timeScale);
    Frames(c.frames, c.frameSeconds);
    EXPECT_EQ(counter.steps, c.expectedSteps) << "time scale " << c.timeScale << ", frame " << c.frameSeconds;
  }
}

TEST_F(TimeTest, DeltaTimeInsideAStepIsTheStepLength) {
  class Probe : public Component {
   public:
    void FixedUpdate() override { seen = Time::deltaTime(); }
    float seen = 0;
  };
  auto& probe = GameObject::Create("probe").AddComponent<Probe>();
  Time::SetTimeScale(0.5f);
  Frames(10, 0.05);
  // Each frame brings 0.05 * 0.5 = 0.025 s of game time, yet the probe reads 0.02 inside a step.
  // Outside a step, deltaTime() gives the frame's 0.025 again.
  EXPECT_FLOAT_EQ(probe.seen, 0.02f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.025f);
  EXPECT_NEAR(Time::time(), 0.25f, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5f, 1e-5);
}

TEST_F(TimeTest, TimedCallsCountScaledGameTime) {
  auto& counter = GameObject::Create("c").AddComponent<Counter>();
  Time::SetTimeScale(0.5f);
  counter.Invoke("Fire", 2.0f);
  Frames(60 * 5);
  EXPECT_EQ(counter.fired, 1);
  // Two game seconds at half speed are four real ones. The call can only run in a frame, hence the
  // tolerance of one frame.
  EXPECT_NEAR(counter.firedAtRealTime, 4.0f, 1.0f / 60 + 1e-4);

  Runtime::Get().Reset();
  auto& paused = GameObject::Create("p").AddComponent<Counter>();
  Time::SetTimeScale(0.001f);
  paused.Invoke("Fire", 2.0f);
  Frames(60 * 100);  // a hundred real seconds are a tenth of a game second
  EXPECT_EQ(paused.fired, 0);
  // About 1.9 game seconds of the delay are left, so two seconds at full speed are enough: the
  // call kept its place through the pause.
  Time::SetTimeScale(1.0f);
  Frames(60 * 2);
  EXPECT_EQ(paused.fired, 1);
}

TEST_F(TimeTest, TimedCallsRunWhileInactiveAndAreDroppedOnDestroy) {
  auto& sleeper = GameObject::Create("sleeper").AddComponent<Counter>();
  auto& doomed = GameObject::Create("doomed").AddComponent<Counter>();
  sleeper.Invoke("Fire", 0.5f);
  sleeper.Invoke("Fire", 0.5f);  // a later call cancels nothing
  doomed.Invoke("Fire", 0.5f);
  sleeper.gameObject().SetActive(false);
  Destroy(doomed.gameObject());
  Frames(60);
  EXPECT_EQ(sleeper.fired, 2);
  EXPECT_EQ(Runtime::Get().pendingTimedCalls(), 0u);

  sleeper.InvokeRepeating("Fire", 0.0f, 0.25f);
  // 50 frames are about 0.83 s, between the fourth call at 0.75 s and a fifth at 1 s.
  Frames(50);
  EXPECT_EQ(sleeper.fired, 2 + 4);  // at 0, 0.25, 0.5 and 0.75 s

  sleeper.Invoke("NoSuchOperation", 0.1f);
  EXPECT_TRUE(Logged("no operation named 'NoSuchOperation'"));
}

TEST_F(TimeTest, SequencesStopWhenTheirObjectIsDeactivated) {
  auto& counter = GameObject::Create("c").AddComponent<Counter>();
  counter.StartSequence(counter.Count());
  EXPECT_EQ(counter.sequenceTicks, 1) << "runs at once up to its first wait";
  Frames(3);
  EXPECT_EQ(counter.sequenceTicks, 4);
  // Switching off and on again with no frame between still ends the sequence: it does not resume
  // on reactivation, and has to be started anew.
  counter.gameObject().SetActive(false);
  counter.gameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(counter.sequenceTicks, 4);
  EXPECT_EQ(Runtime::Get().runningSequences(), 0u);

  counter.StartSequence(counter.Count());
  Destroy(counter.gameObject());
  Frames(2);
  EXPECT_EQ(Runtime::Get().runningSequences(), 0u);
}

TEST_F(TimeTest, SequenceWaitsUseScaledOrRealTime) {
  auto& scaled = GameObject::Create("scaled").AddComponent<Counter>();
  auto& real = GameObject::Create("real").AddComponent<Counter>();
  Time::SetTimeScale(0.5f);
  scaled.StartSequence(scaled.Waits(false));
  real.StartSequence(real.Waits(true));
  Frames(60 * 3);
  // Both wait one second, but at half speed the scaled wait takes two real seconds.
  EXPECT_NEAR(real.waitEndedAtRealTime, 1.0f, 1.0f / 60 + 1e-4);
  EXPECT_NEAR(scaled.waitEndedAtRealTime, 2.0f, 1.0f / 60 + 1e-4);
}
TEST_F(TimeTest, HeldTimeStandsStillAndComesBackAsTheGameLeftIt) {
  // The time scale the game had when the hold began, and one it sets while held.
  struct Case {
    float before;
    float setWhileHeld;  // < 0: left alone
    float after;
  } cases[] = {
      {1.0f, -1, 1.0f},
      {0.001f, -1, 0.001f},  // a paused game stays paused
      {0.5f, -1, 0.5f},
      {0.001f, 1.0f, 1.0f},  // a resume under the hold applies once it ends
  };
  // Each case holds time halfway through a one-second real wait, runs 600 frames, then releases it
  // and checks that everything continues from where it stood.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Runtime::Get().Reset();
    auto& counter = GameObject::Create("counter").AddComponent<Counter>();
    auto& real = GameObject::Create("real").AddComponent<Counter>();
    auto& scaled = GameObject::Create("scaled").AddComponent<Counter>();
    Time::SetTimeScale(c.before);
    real.StartSequence(real.Waits(true));
    scaled.StartSequence(scaled.Waits(false));
    Frames(30);  // half of the real-time wait
    const int steps = counter.steps;
    const double gameTime = Time::timeAsDouble();

    Runtime::Get().SetTimeHeld(true);
    // The delay is tiny so that it also ends soon after the hold in the paused case: at scale
    // 0.001 it takes 0.1 real seconds, or 6 of the 31 frames run later.
    counter.Invoke("Fire", 0.0001f);
    if (c.setWhileHeld >= 0) Time::SetTimeScale(c.setWhileHeld);
    Frames(600);
    EXPECT_EQ(counter.steps, steps);
    EXPECT_EQ(counter.fired, 0) << "timed calls wait";
    // Compared exactly, because a held clock must not move even by a rounding error.
    EXPECT_EQ(Time::timeAsDouble(), gameTime);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.0f);
    EXPECT_EQ(real.waitEndedAtRealTime, -1) << "real-time waits hold too";
    EXPECT_EQ(scaled.waitEndedAtRealTime, -1);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 630.0f / 60, 1e-3) << "the wall clock goes on";
    // This runs one more frame, which the real-time sum below has to include.
    EXPECT_EQ(Runtime::Get().RunGameSeconds(5.0), 1) << "a held run ends instead of hanging";

    Runtime::Get().SetTimeHeld(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.after);
    Frames(31);
    // 30 frames before the hold, 600 during it, 1 from the held run and the 30 still owed make
    // 661. A wait begun afresh would end at 691.
    EXPECT_NEAR(real.waitEndedAtRealTime, 661.0f / 60, 1e-3) << "the rest of the wait, not a fresh one";
    // 31 frames at scale 0.5 are about 0.26 game seconds, or 12 full steps, so 10 leaves some
    // room. A paused game may gain none.
    EXPECT_GE(counter.steps - steps, c.after >= 0.5f ? 10 : 0);
    EXPECT_EQ(counter.fired, 1);
  }
}

TEST_F(TimeTest, ATestWhoseTimeStandsStillFailsWithTheReason) {
  Runtime::Get().SetTimeHeld(true);
  // The fixture's own RunGameSeconds turns a stalled run into a test failure. The macro catches
  // that failure and passes only if its message contains this text.
  EXPECT_NONFATAL_FAILURE(RunGameSeconds(5.0), "held while a full-screen advert is up");
  Runtime::Get().SetTimeHeld(false);
  Time::SetTimeScale(0.0f);
  EXPECT_NONFATAL_FAILURE(RunGameSeconds(5.0), "the time scale is 0");
  Time::SetTimeScale(1.0f);
  RunGameSeconds(0.5, [] { return true; });  // stopped by its caller: no failure
}

TEST_F(TimeTest, AHeadlessRunStopsEarlyWhenAskedTo) {
  Counter& counter = GameObject::Create("Counter").AddComponent<Counter>();
  counter.Invoke("Fire", 1.0f);
  const int frames = Runtime::Get().RunGameSeconds(10.0, [&] { return counter.fired > 0; });
  // A run that ignored the condition would go on for all ten seconds, 600 frames.
  EXPECT_EQ(frames, 60) << "stopped in the frame the call ran";
  EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-6);
}
}  // namespace

namespace {
// The scene clock starts from 0 at every load and runs with the scaled game clock.
TEST_F(TimeTest, TheSceneClockRestartsWithEverySceneLoad) {
  SceneManager::Register("Clocked", [] {});
  RunGameSeconds(3.0);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 3.0f, 1e-4f) << "from the process start before any load";
  ASSERT_TRUE(SceneManager::LoadSceneNow("Clocked"));
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
  Time::SetTimeScale(0.5f);
  RunGameSeconds(1.0);
  Time::SetTimeScale(1.0f);
  // One game second at half speed takes two real ones, so 1 here shows that this clock follows the
  // scale. The total below is 3 + 1: a load restarts the scene clock alone.
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-4f) << "game seconds";
  EXPECT_NEAR(Time::time(), 4.0f, 1e-4f);
  SceneManager::LoadScene("Clocked");  // at the end of the next frame
  // Exactly one frame, since the load happens at its end and the scene clock must be read before
  // another frame moves it on.
  Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
}
}  // namespace
