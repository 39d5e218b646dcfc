// The per-frame input snapshot, fed with injected events.
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "RuntimeFixture.h"
#include "platform/input/Input.h"

namespace {
using Type = InputEvent::Type;

// The fields not set here keep the defaults of InputEvent; the same holds for the other event
// helpers below.
InputEvent Key(Type type, KeyCode key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}
// With the default button this serves for pads being added or removed and as the base of PadAxis.
// The id has to be one that a GamepadAdded event has announced before, or the event is ignored.
InputEvent Pad(Type type, int id, GamepadButton button = GamepadButton::None) {
  InputEvent e;
  e.type = type;
  e.gamepad = id;
  e.button = button;
  return e;
}
InputEvent PadAxis(int id, GamepadAxis axis, float value) {
  InputEvent e = Pad(Type::GamepadAxisMotion, id);
  e.axis = axis;
  e.axisValue = value;
  return e;
}
InputEvent Finger(Type type, long long id, Vector2 at) {
  InputEvent e;
  e.type = type;
  e.touchId = id;
  e.position = at;
  return e;
}

class InputSystemTest : public RuntimeFixture {
 protected:
  // The base fixture comes first, then the subsystem is registered. Runtime works on this very
  // object, so what a test injects into `input` shows up in the static Input queries.
  void SetUp() override {
    RuntimeFixture::SetUp();
    Runtime::Get().AddSubsystem(input);
  }
  // Reverse order of SetUp. `input` is a member and dies with the fixture, so Runtime has to let
  // go of it first.
  void TearDown() override {
    Runtime::Get().RemoveSubsystem(input);
    RuntimeFixture::TearDown();
  }
  // Injects the whole list and then runs one frame, so events passed together land in the same
  // snapshot. An empty list is a frame without news: held keys stay held, while down and up flags
  // from the frame before go false.
  void Frame(std::vector<InputEvent> events) {
    for (const InputEvent& e : events) input.Inject(e);
    Frames(1);
  }
  InputSystem input;
};

TEST_F(InputSystemTest, KeySnapshotsAcrossFrames) {
  // The rows are consecutive frames of one run, and each starts from the state the row before
  // left. Moving or inserting a row changes what the later ones must expect. In the tap row the
  // key is up again by the end of the frame, so `held` is false although both edges are reported.
  struct Step {
    std::vector<InputEvent> events;
    bool held, down, up;
  } steps[] = {
      {{Key(Type::KeyDown, KeyCode::W)}, true, true, false},
      {{}, true, false, false},
      {{Key(Type::KeyDown, KeyCode::W)}, true, false, false},  // a repeated press is no new press
      {{Key(Type::KeyUp, KeyCode::W)}, false, false, true},
      {{}, false, false, false},
      {{Key(Type::KeyDown, KeyCode::W), Key(Type::KeyUp, KeyCode::W)}, false, true, true},  // a tap inside one frame
      {{Key(Type::KeyUp, KeyCode::W)}, false, false, false},
  };
  int frame = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "frame " << ++frame);
    Frame(s.events);
    EXPECT_EQ(Input::GetKey(KeyCode::W), s.held);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::W), s.down);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::W), s.up);
    // S is never pressed, so this catches a key event that spills over to another key.
    EXPECT_FALSE(Input::GetKey(KeyCode::S));
  }
}

TEST_F(InputSystemTest, DrivingAxesCombineKeysSticksAndTriggers) {
  // Pad 7 stays connected for all the cases; without this event its sticks, triggers and buttons
  // would be ignored.
  Frame({Pad(Type::GamepadAdded, 7)});
  // Steer runs from -1 to 1, and its sources add up before the limit is applied: A and D give -1 +
  // 1 = 0, while D with the stick at 0.5 gives 1.5, which is cut to 1. The other actions here read
  // 0 at rest and up to 1 when pressed.
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    InputAction action;
    float value;
  } cases[] = {
      {"left key", {Key(Type::KeyDown, KeyCode::A)}, InputAction::Steer, -1},
      {"right arrow", {Key(Type::KeyDown, KeyCode::RightArrow)}, InputAction::Steer, 1},
      {"both ways cancel", {Key(Type::KeyDown, KeyCode::A), Key(Type::KeyDown, KeyCode::D)}, InputAction::Steer, 0},
      {"stick half right", {PadAxis(7, GamepadAxis::LeftX, 0.5f)}, InputAction::Steer, 0.5f},
      {"key and stick clamp", {Key(Type::KeyDown, KeyCode::D), PadAxis(7, GamepadAxis::LeftX, 0.5f)},
       InputAction::Steer, 1},
      {"d-pad left", {Pad(Type::GamepadButtonDown, 7, GamepadButton::DPadLeft)}, InputAction::Steer, -1},
      {"right trigger", {PadAxis(7, GamepadAxis::RightTrigger, 0.3f)}, InputAction::Throttle, 0.3f},
      {"W", {Key(Type::KeyDown, KeyCode::W)}, InputAction::Throttle, 1},
      {"left trigger", {PadAxis(7, GamepadAxis::LeftTrigger, 0.8f)}, InputAction::Brake, 0.8f},
      {"space", {Key(Type::KeyDown, KeyCode::Space)}, InputAction::Jump, 1},
      {"shift", {Key(Type::KeyDown, KeyCode::LeftShift)}, InputAction::Nitro, 1},
      {"pad X", {Pad(Type::GamepadButtonDown, 7, GamepadButton::X)}, InputAction::Fire, 1},
      {"nothing", {}, InputAction::Throttle, 0},
  };
  // A case leaves its keys down and its axes deflected, so a second frame releases them all. A new
  // case that uses another key, button or axis needs its release added to that list, or it leaks
  // into the cases after it. Releasing something that is not held does no harm.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame(c.events);
    EXPECT_NEAR(Input::GetAxis(c.action), c.value, 1e-5f);
    // Let go of everything for the next case.
    Frame({Key(Type::KeyUp, KeyCode::A), Key(Type::KeyUp, KeyCode::D), Key(Type::KeyUp, KeyCode::RightArrow),
           Key(Type::KeyUp, KeyCode::W), Key(Type::KeyUp, KeyCode::Space), Key(Type::KeyUp, KeyCode::LeftShift),
           Pad(Type::GamepadButtonUp, 7, GamepadButton::DPadLeft), Pad(Type::GamepadButtonUp, 7, GamepadButton::X),
           PadAxis(7, GamepadAxis::LeftX, 0), PadAxis(7, GamepadAxis::RightTrigger, 0),
           PadAxis(7, GamepadAxis::LeftTrigger, 0)});
  }
}

TEST_F(InputSystemTest, BackKeyIsEscapeOrThePadsBackOrB) {
  Frame({Pad(Type::GamepadAdded, 1)});
  // Press and release are kept as pairs because the loop needs an empty frame between them, in
  // which the key is still held but no longer newly pressed.
  struct Case {
    InputEvent press;
    InputEvent release;
  } cases[] = {
      {Key(Type::KeyDown, KeyCode::Escape), Key(Type::KeyUp, KeyCode::Escape)},
      {Pad(Type::GamepadButtonDown, 1, GamepadButton::Back), Pad(Type::GamepadButtonUp, 1, GamepadButton::Back)},
      {Pad(Type::GamepadButtonDown, 1, GamepadButton::B), Pad(Type::GamepadButtonUp, 1, GamepadButton::B)},
  };
  for (const Case& c : cases) {
    Frame({c.press});
    EXPECT_TRUE(Input::GetBackKeyDown());
    Frame({});
    EXPECT_FALSE(Input::GetBackKeyDown()) << "only in the frame it went down";
    Frame({c.release});
  }
  // The counter-check: a pad button that is not bound to Back must not count as the back key.
  Frame({Pad(Type::GamepadButtonDown, 1, GamepadButton::A)});
  EXPECT_FALSE(Input::GetBackKeyDown());
}

TEST_F(InputSystemTest, GamepadsComeAndGo) {
  EXPECT_EQ(Input::gamepadCount(), 0);
  // Pad 3 has not been added yet, so its press is dropped.
  Frame({Pad(Type::GamepadButtonDown, 3, GamepadButton::A)});
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A)) << "events of an unknown pad are ignored";
  // Pad 4 is added and moved within one frame, which works only if events are applied in the order
  // they were injected. The axis query takes no pad id: it finds the -0.7 of pad 4 although pad 3,
  // added first, is at rest.
  Frame({Pad(Type::GamepadAdded, 3), Pad(Type::GamepadAdded, 4), PadAxis(4, GamepadAxis::LeftX, -0.7f)});
  EXPECT_EQ(Input::gamepadCount(), 2);
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), -0.7f);
  // Pad 3 is still there with its stick centred, so the axis has to fall back to 0 and not keep
  // the last value of pad 4.
  Frame({Pad(Type::GamepadRemoved, 4)});
  EXPECT_EQ(Input::gamepadCount(), 1);
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.0f) << "a pulled pad no longer steers";
}

TEST_F(InputSystemTest, TouchesRunThroughTheirPhases) {
  // Consecutive frames again. In the last one finger 6 lands while finger 5 lifts: both are
  // counted, because an ended touch stays listed for that one frame, with the position where it
  // was lifted.
  struct Step {
    std::vector<InputEvent> events;
    int count;
    TouchPhase phase;  // of finger 5
    Vector2 position;
  } steps[] = {
      {{Finger(Type::TouchDown, 5, {100, 50})}, 1, TouchPhase::Began, {100, 50}},
      {{}, 1, TouchPhase::Stationary, {100, 50}},
      {{Finger(Type::TouchMove, 5, {120, 60})}, 1, TouchPhase::Moved, {120, 60}},
      {{Finger(Type::TouchDown, 6, {10, 10}), Finger(Type::TouchUp, 5, {125, 61})}, 2, TouchPhase::Ended, {125, 61}},
  };
  for (const Step& s : steps) {
    Frame(s.events);
    // An assertion that stops the test, since the next line indexes the first touch and must not
    // do so on an empty list.
    ASSERT_EQ(Input::touchCount(), s.count);
    const Touch& t = Input::touches()[0];
    EXPECT_EQ(t.fingerId, 5);
    EXPECT_EQ(t.phase, s.phase);
    EXPECT_EQ(t.position, s.position);
  }
  // With finger 5 gone, finger 6 moves up to index 0.
  Frame({});
  ASSERT_EQ(Input::touchCount(), 1) << "a lifted finger is gone the frame after";
  EXPECT_EQ(Input::touches()[0].fingerId, 6);
}

TEST_F(InputSystemTest, MouseButtonsAndPosition) {
  InputEvent down;
  down.type = Type::MouseButtonDown;
  down.mouseButton = 0;
  // The button event carries the pointer position itself; no separate move event is needed for
  // mousePosition() to follow.
  down.position = {300, 200};
  Frame({down});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(7)) << "unknown buttons read as up";
  EXPECT_EQ(Input::mousePosition(), Vector2(300, 200));
  // The copy keeps button 0, so the release matches the press; just the type and the position
  // change.
  InputEvent up = down;
  up.type = Type::MouseButtonUp;
  up.position = {310, 190};
  Frame({up});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(310, 190));
}

TEST_F(InputSystemTest, ClosingTheWindowEndsTheMainLoop) {
  // An ordinary frame first, to show that the request comes from the Quit event and was not
  // already there.
  Frame({});
  EXPECT_FALSE(Runtime::Get().quitRequested());
  InputEvent quit;
  quit.type = Type::Quit;
  Frame({quit});
  EXPECT_TRUE(Runtime::Get().quitRequested());
}

// Uses no fixture, as the bindings and their texts can be read without a running Runtime.
TEST(InputActionTest, BindingTextNamesEveryKeyAndButton) {
  struct Case {
    InputAction action;
    const char* text;
  } cases[] = {
      {InputAction::Jump, "Space / A"},
      {InputAction::Back, "Esc / Back / B"},
      {InputAction::Throttle, "W / Up / RT"},
      {InputAction::Steer, "A / D, Left / Right, D-Pad Left / D-Pad Right, Left Stick"},
      {InputAction::Nitro, "Left Shift / RB"},
      {InputAction::Fire, "F / Left Ctrl / X"},
  };
  for (const Case& c : cases) EXPECT_EQ(BindingText(c.action), c.text);
  // Compares the numeric value of each row's action with its index. An action put into the middle
  // of the enum without a row at the same place fails here.
  for (size_t i = 0; i < ActionBindings().size(); ++i)
    EXPECT_EQ(static_cast<size_t>(ActionBindings()[i].action), i) << "the table is in InputAction order";
}
}  // namespace
