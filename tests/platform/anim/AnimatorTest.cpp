// Animator: parameters, transitions, posing child transforms, blends and
// animation events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace {

// Counts the animation events it receives.
class EventCounter : public Component {
 public:
  // Counted apart, since an event in mid-clip and one at time zero meet the loop's wrap
  // differently.
  int hits = 0;
  int steps = 0;
  void Hit() { ++hits; }
  void Step() { ++steps; }
  // Animation events name their operation as text, and this table leads from the name to the
  // method. A name without an entry is not called.
  const OperationTable& operations() const override {
    static const OperationTable table =
        OperationTable::Of<EventCounter>({{"Hit", &EventCounter::Hit}, {"Step", &EventCounter::Step}});
    return table;
  }
};

// A clip that holds the child "Arm" at one local position.
AnimationClip Hold(Vector3 armPosition, bool loop = true, float length = 1.0f) {
  // With a single key the position is the same at every time, so the arm's place tells which state
  // is playing.
  return {.length = length,
          .loop = loop,
          .curves = {{.path = "Arm", .property = AnimatedProperty::Position, .keys = {{0.0f, armPosition}}}}};
}

class AnimatorTest : public RuntimeFixture {
 protected:
  // Builds "Figure" with a child "Arm" and an animator on the figure.
  Animator& Build(AnimatorController controller) {
    Runtime::Get().BeginBatch();
    figure = &GameObject::Create("Figure");
    arm = &GameObject::Create("Arm", &figure->transform());
    counter = &figure->AddComponent<EventCounter>();
    // The animator receives the finished controller when it is created, so states and transitions
    // must be complete before Build is called.
    Animator& animator = figure->AddComponent<Animator>(std::make_shared<AnimatorController>(std::move(controller)));
    Runtime::Get().EndBatch();
    return animator;
  }
  // Local, because clips pose the child relative to the figure.
  Vector3 ArmPosition() const { return arm->transform().localPosition(); }

  // Set by Build and null before it. The runtime owns the objects, so after a Reset these pointers
  // are stale until Build runs again.
  GameObject* figure = nullptr;
  GameObject* arm = nullptr;
  EventCounter* counter = nullptr;
};

// Idle loops; the trigger "Jump" plays Jump once, which returns to Idle at its end.
AnimatorController JumpController() {
  // The way back has no condition, only an exit time. That time is a fraction of the clip, so 1.0
  // means the end of the 0.5 s jump.
  return {.parameters = {{.name = "Jump", .type = AnimatorParameterType::Trigger}},
          .states = {{.name = "Idle", .clip = Hold({0, 0, 0})}, {.name = "Jump", .clip = Hold({0, 1, 0}, false, 0.5f)}},
          .transitions = {{.from = "Idle", .to = "Jump", .conditions = {{.parameter = "Jump"}}},
                          {.from = "Jump", .to = "Idle", .hasExitTime = true, .exitTime = 1.0f}}};
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndResetTriggerCancelsIt) {
  Animator& animator = Build(JumpController());
  Frames(2, 0.1);
  EXPECT_EQ(animator.currentState(), "Idle");

  animator.SetTrigger("Jump");
  int jumps = 0;
  std::string last = animator.currentState();
  for (int i = 0; i < 30; ++i) {  // 3 s: long enough to come back and jump again if the trigger stayed set
    Frames(1, 0.1);
    // Counts entries into Jump and not frames spent there, since one jump lasts several frames of
    // 0.1 s.
    if (animator.currentState() == "Jump" && last != "Jump") ++jumps;
    last = animator.currentState();
  }
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(animator.currentState(), "Idle");

  animator.SetTrigger("Jump");
  // No frame runs between setting and resetting, so the animator never gets to act on the trigger.
  animator.ResetTrigger("Jump");
  Frames(10, 0.1);
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_EQ(ArmPosition(), Vector3(0, 0, 0));
}

TEST_F(AnimatorTest, TriggerSetWhileDisabledWaitsForTheAnimator) {
  Animator& animator = Build(JumpController());
  // A disabled animator takes no transitions but keeps the trigger, so a single frame after
  // enabling is enough to jump.
  animator.SetEnabled(false);
  animator.SetTrigger("Jump");
  Frames(5, 0.1);
  EXPECT_EQ(animator.currentState(), "Idle");
  animator.SetEnabled(true);
  Frames(1, 0.1);
  EXPECT_EQ(animator.currentState(), "Jump");
  EXPECT_EQ(ArmPosition(), Vector3(0, 1, 0));
}

TEST_F(AnimatorTest, BoolParametersSwitchBetweenLoopingStates) {
  // Three steering poses, each reachable from the other two.
  AnimatorController controller{
      .parameters = {{.name = "leftturn"}, {.name = "rightturn"}, {.name = "ideal", .defaultBool = true}},
      .states = {{.name = "Ideal", .clip = Hold({0, 0, 0})},
                 {.name = "Left", .clip = Hold({-1, 0, 0})},
                 {.name = "Right", .clip = Hold({1, 0, 0})}}};
  for (const char* from : {"Ideal", "Left", "Right"}) {
    controller.transitions.push_back({.from = from, .to = "Ideal", .conditions = {{.parameter = "ideal"}}});
    controller.transitions.push_back({.from = from, .to = "Left", .conditions = {{.parameter = "leftturn"}}});
    controller.transitions.push_back({.from = from, .to = "Right", .conditions = {{.parameter = "rightturn"}}});
  }
  // The loop above makes nine transitions, and dropping the three from a state to itself leaves
  // six. A bool stays true, so the condition of a self transition would hold in every frame.
  std::erase_if(controller.transitions, [](const AnimatorTransition& t) { return t.from == t.to; });
  Animator& animator = Build(controller);

  struct Case {
    const char* set;
    const char* state;
    Vector3 arm;
  };
  // The order includes left to right and right to left directly, without passing through the ideal
  // pose.
  const Case cases[] = {{"leftturn", "Left", {-1, 0, 0}},
                        {"rightturn", "Right", {1, 0, 0}},
                        {"leftturn", "Left", {-1, 0, 0}},
                        {"ideal", "Ideal", {0, 0, 0}},
                        {"rightturn", "Right", {1, 0, 0}}};
  for (const Case& c : cases) {
    // Cleared first so that exactly one parameter is true; with two, a state could have two
    // transitions open at once.
    for (const char* name : {"leftturn", "rightturn", "ideal"}) animator.SetBool(name, false);
    animator.SetBool(c.set, true);
    EXPECT_TRUE(animator.GetBool(c.set));
    Frames(20, 0.1);  // two passes of the looping clip: the state holds
    EXPECT_EQ(animator.currentState(), c.state) << c.set;
    EXPECT_EQ(ArmPosition(), c.arm) << c.set;
  }
}

TEST_F(AnimatorTest, ClipsInterpolateKeysLoopOrHoldTheirEnd) {
  // The three curves drive different properties of the same child, so one run checks them all.
  // Position is the default property.
  AnimationCurve slide{.path = "Arm", .keys = {{0.0f, {0, 0, 0}}, {1.0f, {2, 0, 0}}}};
  AnimationCurve turn{.path = "Arm", .property = AnimatedProperty::Rotation, .keys = {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}}};
  AnimationCurve grow{.path = "Arm", .property = AnimatedProperty::Scale, .keys = {{0.0f, {1, 1, 1}}, {1.0f, {3, 3, 3}}}};
  struct Case {
    bool loop;
    double seconds;
    float expected;  // fraction of the way from the first key to the second
  };
  // At 1.25 s the looping clip is back at 0.25, which gives x 0.5, an angle of 22.5 and a scale of
  // 1.5. The clip that does not loop holds its last key at 1.5 s: 2, 90 and 3.
  const Case cases[] = {{true, 0.5, 0.5f}, {true, 1.25, 0.25f}, {false, 0.5, 0.5f}, {false, 1.5, 1.0f}};
  for (const Case& c : cases) {
    // Removes the figure of the previous case, so each clip starts from time zero.
    Runtime::Get().Reset();
    Build({.states = {{.name = "S", .clip = {.length = 1.0f, .loop = c.loop, .curves = {slide, turn, grow}}}}});
    // Adding 0.5 rounds to the nearest whole frame: 1.25 s gives 25.5, cut to 25 frames of 0.05 s.
    Frames(static_cast<int>(c.seconds * 20 + 0.5), 0.05);
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " at " << c.seconds << " s");
    EXPECT_NEAR(ArmPosition().x, 2.0f * c.expected, 1e-3f);
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 90.0f * c.expected, 1e-2f);
    EXPECT_NEAR(arm->transform().localScale().x, 1.0f + 2.0f * c.expected, 1e-3f);
  }
}

TEST_F(AnimatorTest, TransitionDurationBlendsFromTheCurrentPose) {
  Animator& animator =
      Build({.parameters = {{.name = "Go", .type = AnimatorParameterType::Trigger}},
             .states = {{.name = "A", .clip = Hold({0, 0, 0})}, {.name = "B", .clip = Hold({4, 0, 0})}},
             .transitions = {{.from = "A", .to = "B", .conditions = {{.parameter = "Go"}}, .duration = 0.4f}}});
  Frames(1, 0.1);
  animator.SetTrigger("Go");
  Frames(2, 0.1);
  EXPECT_TRUE(animator.isInTransition());
  // After 0.2 s of a 0.4 s blend the arm is halfway between 0 and 4.
  EXPECT_NEAR(ArmPosition().x, 2.0f, 1e-3f);
  // Brings the blend to 0.5 s, past its duration, so only the new state's pose is left.
  Frames(3, 0.1);
  EXPECT_FALSE(animator.isInTransition());
  EXPECT_NEAR(ArmPosition().x, 4.0f, 1e-3f);
}

TEST_F(AnimatorTest, EventCallsItsOperationOncePerPassAndNeverWhileDisabled) {
  Animator& animator = Build({.states = {{.name = "Walk",
                                          .clip = {.length = 1.0f,
                                                   .loop = true,
                                                   .curves = {{.path = "Arm", .keys = {{0, {0, 0, 0}}, {1, {1, 0, 0}}}}},
                                                   .events = {{.time = 0.5f, .operation = "Hit"},
                                                              {.time = 0.0f, .operation = "Step"}}}}}});
  // Ending at 3.2 s stays clear of the events at 3.0 and 3.5, so rounding in the sum of the frames
  // cannot change the counts.
  Frames(32, 0.1);  // 3.2 s: the play head passes 0.5, 1.5 and 2.5
  EXPECT_EQ(counter->hits, 3);
  // An event at time zero is called at the very start as well as after each wrap.
  EXPECT_EQ(counter->steps, 4);  // 0, 1, 2, 3

  // Frames as long as the runtime allows still see every pass.
  Frames(9, 0.333);  // 3 s more
  // The play head goes from 3.2 to about 6.2 s and passes 3.5, 4.5 and 5.5.
  EXPECT_EQ(counter->hits, 6);

  animator.SetEnabled(false);
  // Disabling must leave the pose as it is, not return the arm to where it started.
  Vector3 frozen = ArmPosition();
  Frames(30, 0.1);
  EXPECT_EQ(counter->hits, 6);
  EXPECT_EQ(ArmPosition(), frozen);

  // Deactivated before the animator is enabled again, so this part tests an enabled animator on an
  // inactive object.
  figure->SetActive(false);
  animator.SetEnabled(true);
  Frames(30, 0.1);
  EXPECT_EQ(counter->hits, 6);
  figure->SetActive(true);
  Frames(10, 0.1);
  // One second of a clip one second long crosses the 0.5 mark once, wherever the play head
  // resumes.
  EXPECT_EQ(counter->hits, 7);
}

TEST_F(AnimatorTest, OneShotClipCallsItsEventOnce) {
  Build({.states = {{.name = "Attack",
                     .clip = {.length = 1.0f, .loop = false, .events = {{.time = 0.5f, .operation = "Hit"}}}}}});
  // Four times the clip's length: the clip holds its end, and staying there must not call the
  // event again.
  Frames(40, 0.1);
  EXPECT_EQ(counter->hits, 1);
}

TEST_F(AnimatorTest, SceneDataMistakesAreLoggedAndIgnored) {
  Animator& animator = Build({.parameters = {{.name = "Attack", .type = AnimatorParameterType::Trigger}},
                              .states = {{.name = "S",
                                          .clip = {.curves = {{.path = "Missing", .keys = {{0, {1, 1, 1}}}}},
                                                   .events = {{.time = 0.1f, .operation = "Nobody"}}}}},
                              .transitions = {{.from = "S", .to = "Nowhere", .conditions = {{.parameter = "Attack"}}},
                                              {.from = "S", .to = "S", .conditions = {{.parameter = "Atack"}}}}});
  // These three are reported while the animator is being built, before any frame has run.
  EXPECT_TRUE(Logged("no child 'Missing'"));
  EXPECT_TRUE(Logged("'S' -> 'Nowhere'"));
  EXPECT_TRUE(Logged("unknown parameter 'Atack'"));
  // The name exists but belongs to a trigger, so the log names the kind instead of calling the
  // parameter unknown.
  animator.SetBool("Attack", true);
  EXPECT_TRUE(Logged("parameter 'Attack' of 'Figure' is a trigger"));
  animator.SetTrigger("Run");
  EXPECT_TRUE(Logged("has no parameter 'Run'"));
  // An unknown parameter reads as false.
  EXPECT_FALSE(animator.GetBool("Run"));
  animator.SetTrigger("Attack");
  Frames(3, 0.1);
  // The trigger is valid, but its transition leads to a state that does not exist, so the animator
  // stays where it is.
  EXPECT_EQ(animator.currentState(), "S");
  // Checked after the frames, which carry the play head past the event at 0.1 s.
  EXPECT_TRUE(Logged("operation 'Nobody'"));
}

}  // namespace
