// The per-frame input snapshot, fed with injected events.
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputTape.h"

namespace {
using Type = InputEvent::Type;

InputEvent Key(Type type, KeyCode key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}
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

// Puts an InputSystem into the runtime for one test and drives it a frame at a time: events are
// injected, a frame runs, and the test reads the result through the static Input functions. The
// system is a member of the fixture, so TearDown must take it out of the runtime before the
// fixture is destroyed.
class InputSystemTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Runtime::Get().AddSubsystem(input);
  }
  void TearDown() override {
    Runtime::Get().RemoveSubsystem(input);
    RuntimeFixture::TearDown();
  }
  // Injects the whole list, in order, before the one frame runs, so all of it lands in a single
  // snapshot. That is how a press and its release can share a frame.
  void Frame(std::vector<InputEvent> events) {
    for (const InputEvent& e : events) input.Inject(e);
    Frames(1);
  }
  InputSystem input;
};

TEST_F(InputSystemTest, KeySnapshotsAcrossFrames) {
  // Each step starts from the state the one before it left. Held is the state at the end of the
  // frame, while down and up tell what happened during it, so the tap reads as not held yet both
  // pressed and released. The release in the last step finds the key already up and reports
  // nothing.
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
    EXPECT_FALSE(Input::GetKey(KeyCode::S));
  }
}

TEST_F(InputSystemTest, DrivingAxesCombineKeysSticksAndTriggers) {
  Frame({Pad(Type::GamepadAdded, 7)});
  // The expected values are those of a clamped sum: A and D give -1 + 1 = 0, while D with the
  // stick at 0.5 would be 1.5 and reads as 1. The frame after each case releases the inputs this
  // table uses; a new case with another key or button needs its release added there, or it leaks
  // into the cases after it.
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
    // Uses the press up for the rest of this frame, so that one press of back is not acted on
    // twice.
    Input::UseActionDown(InputAction::Back);
    EXPECT_FALSE(Input::GetBackKeyDown()) << "a reader earlier in the frame used the press";
    // The input is still held in this frame, so the check after it tells a new press from a held
    // one.
    Frame({});
    EXPECT_FALSE(Input::GetBackKeyDown()) << "only in the frame it went down";
    Frame({c.release});
  }
  Frame({Pad(Type::GamepadButtonDown, 1, GamepadButton::A)});
  EXPECT_FALSE(Input::GetBackKeyDown());
}

TEST_F(InputSystemTest, GamepadsComeAndGo) {
  EXPECT_EQ(Input::gamepadCount(), 0);
  Frame({Pad(Type::GamepadButtonDown, 3, GamepadButton::A)});
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A)) << "events of an unknown pad are ignored";
  // Events are applied in order, so pad 4 is known by the time its axis moves in the same frame.
  // Pad 3 stays at rest, and reading -0.7 shows that the first pad does not hide the second.
  Frame({Pad(Type::GamepadAdded, 3), Pad(Type::GamepadAdded, 4), PadAxis(4, GamepadAxis::LeftX, -0.7f)});
  EXPECT_EQ(Input::gamepadCount(), 2);
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), -0.7f);
  Frame({Pad(Type::GamepadRemoved, 4)});
  EXPECT_EQ(Input::gamepadCount(), 1);
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.0f) << "a pulled pad no longer steers";
}

TEST_F(InputSystemTest, TouchesRunThroughTheirPhases) {
  // Steps build on one another. In the last, finger 6 lands before finger 5 lifts, yet 5 still
  // counts in that frame, as Ended at its final position, so the count is 2 and it keeps the first
  // place.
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
    ASSERT_EQ(Input::touchCount(), s.count);
    const Touch& t = Input::touches()[0];
    EXPECT_EQ(t.fingerId, 5);
    EXPECT_EQ(t.phase, s.phase);
    EXPECT_EQ(t.position, s.position);
  }
  Frame({});
  ASSERT_EQ(Input::touchCount(), 1) << "a lifted finger is gone the frame after";
  EXPECT_EQ(Input::touches()[0].fingerId, 6);
}

TEST_F(InputSystemTest, MouseButtonsAndPosition) {
  InputEvent down;
  down.type = Type::MouseButtonDown;
  down.mouseButton = 0;
  down.position = {300, 200};
  Frame({down});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(7)) << "unknown buttons read as up";
  EXPECT_EQ(Input::mousePosition(), Vector2(300, 200));
  InputEvent up = down;
  up.type = Type::MouseButtonUp;
  // The release carries its own position and no mouse move is sent, so the position has to be
  // taken from button events too.
  up.position = {310, 190};
  Frame({up});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(310, 190));
}

TEST_F(InputSystemTest, ClosingTheWindowEndsTheMainLoop) {
  Frame({});
  EXPECT_FALSE(Runtime::Get().quitRequested());
  InputEvent quit;
  quit.type = Type::Quit;
  Frame({quit});
  EXPECT_TRUE(Runtime::Get().quitRequested());
}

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
  // The tape test below picks an action's entry by its number, which is right only while entry i
  // belongs to action i.
  for (size_t i = 0; i < ActionBindings().size(); ++i)
    EXPECT_EQ(static_cast<size_t>(ActionBindings()[i].action), i) << "the table is in InputAction order";
}

// What game code can read of a frame's snapshot, for comparing two runs.
std::string Snapshot() {
  // std::to_string writes floats with six decimals, so a smaller difference does not show in the
  // text.
  const InputState& s = Input::state();
  std::string text = s.keys.held.to_string() + s.keys.down.to_string() + s.keys.up.to_string() +
                     s.mouseButtons.held.to_string() + s.mouseButtons.down.to_string() + " " +
                     std::to_string(s.mousePosition.x) + "," + std::to_string(s.mousePosition.y);
  for (const Touch& t : s.touches)
    text += " t" + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + "@" +
            std::to_string(t.position.x) + "," + std::to_string(t.position.y);
  for (const GamepadState& p : s.gamepads) {
    text += " p" + std::to_string(p.id) + ":" + p.buttons.held.to_string() + p.buttons.down.to_string();
    for (float a : p.axes) text += "," + std::to_string(a);
  }
  return text;
}

TEST_F(InputSystemTest, APlayedTapeGivesEveryFrameTheRecordedSnapshotAndTime) {
  // Held before the recording starts: the tape must begin with it held.
  Frame({Key(Type::KeyDown, KeyCode::W), Pad(Type::GamepadAdded, 3), PadAxis(3, GamepadAxis::LeftX, 0.25f)});
  InputTape tape;
  // Recording starts with W held, pad 3 added and its stick at 0.25. None of these comes as an
  // event afterwards, so the tape has to take them into its initial state.
  input.Record(&tape);
  const std::vector<std::vector<InputEvent>> frames = {
      {},
      {Key(Type::KeyDown, KeyCode::Space), Key(Type::KeyUp, KeyCode::Space)},
      {Finger(Type::TouchDown, 9, {100.5f, 200})},
      {Finger(Type::TouchMove, 9, {130, 210}), PadAxis(3, GamepadAxis::LeftX, -0.75f)},
      {Finger(Type::TouchUp, 9, {131, 211})},
      {Pad(Type::GamepadButtonDown, 3, GamepadButton::X)},
      {},
      {Key(Type::KeyUp, KeyCode::W), Pad(Type::GamepadRemoved, 3)},
  };
  const double times[] = {1.0 / 60, 0.0171, 0.0162, 1.0 / 60, 0.02, 0.0333, 1.0 / 60, 0.1};
  std::vector<std::string> recorded;
  for (size_t i = 0; i < frames.size(); ++i) {
    // This calls the runtime itself instead of the Frame helper because each frame needs its own
    // length. The time is quantized first, so the recorded run sees just what the tape can hold
    // and give back.
    for (const InputEvent& e : frames[i]) input.Inject(e);
    Runtime::Get().Frame(InputTape::Quantize(times[i]));
    recorded.push_back(Snapshot());
  }
  input.Record(nullptr);
  ASSERT_EQ(tape.frames(), frames.size());
  EXPECT_EQ(tape.FrameSeconds(0), 1.0 / 60) << "the headless frame time is held exactly";

  // Whatever stands in the snapshot now, and other bindings, the tape starts as recorded.
  Frame({Key(Type::KeyDown, KeyCode::S), Key(Type::KeyUp, KeyCode::W)});
  // Copied out as values because SetActionBindings below replaces the table; the copy restores it
  // at the end.
  const std::vector<ActionBinding> before(ActionBindings().begin(), ActionBindings().end());
  std::vector<ActionBinding> other = before;
  other[static_cast<size_t>(InputAction::Jump)].keys = {KeyCode::J};
  SetActionBindings(other);
  // J is set before Play so that there is something to put aside: the tape's own bindings, with
  // Space for Jump, hold during playback, and J returns after Play(nullptr).
  input.Play(&tape);
  EXPECT_EQ(BindingOf(InputAction::Jump).keys, std::vector<KeyCode>{KeyCode::Space}) << "the recorded bindings";
  for (size_t i = 0; i < tape.frames(); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    // Nothing is injected here, so the events come from the tape alone, but the caller still has
    // to pass in each frame's recorded length.
    Runtime::Get().Frame(tape.FrameSeconds(i));
    EXPECT_EQ(Snapshot(), recorded[i]);
    EXPECT_EQ(Time::frameRealSeconds(), InputTape::Quantize(times[i]));
  }
  EXPECT_EQ(input.playedFrames(), tape.frames());
  input.Play(nullptr);
  EXPECT_EQ(BindingOf(InputAction::Jump).keys, std::vector<KeyCode>{KeyCode::J}) << "the player's bindings are back";
  // The bindings are shared by the whole program, so a Jump key left on J would be seen by tests
  // that run later.
  SetActionBindings(before);
  // S was pressed before playback and never released, so stopping must not bring the older
  // snapshot back either.
  EXPECT_FALSE(Input::GetKey(KeyCode::S)) << "nothing the tape held stays held";
}

TEST(InputTapeTest, FrameTimesAreWholeTicks) {
  // A tick is 1/600000 s, so 0.02 s is 12000. But 0.0171234567 s would be about 10274.07 ticks,
  // which is no whole count and gives an empty optional, as does the negative time.
  struct Case {
    double seconds;
    std::optional<std::uint32_t> ticks;
  } cases[] = {
      {1.0 / 60, 10000}, {0.02, 12000}, {0.0, 0}, {1.0 / 600000, 1}, {0.0171234567, std::nullopt}, {-0.01, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(InputTape::Ticks(c.seconds), c.ticks);
    // Whatever a measured frame took, its quantized time is one a tape holds.
    EXPECT_TRUE(InputTape::Ticks(InputTape::Quantize(c.seconds)).has_value());
  }
  // Going to whole ticks may move a time by no more than one tick, about 1.7 microseconds.
  EXPECT_NEAR(InputTape::Quantize(0.0171234567), 0.0171234567, 1.0 / 600000);
}
}  // namespace
