// The on-screen control set: what it feeds the cars, which controls it shows
// and hides, and the hand brake held after the match has ended.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/ControlButton.h"
#include "platform/vehicle/SteeringWheel.h"

namespace {
// SetUp puts one control set and two cars in the world; the tests then write button, wheel or key
// state, advance frames and read the outcome off the cars' input fields. Data flows one way, from
// a held flag or input event to a button's value, then through the controls to the cars. Only the
// player gets canControl, so the parked car shows what an unfed car keeps. Visibility depends on
// the steering settings and on the two enable and disable hooks.
class CarControlsTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    GameObject& object = GameObject::Create("DrivingControls");
    controls = &object.AddComponent<CarControls>();
    // The sign picks the half of an axis that a button answers to. Left and Right share Steer with
    // -1 and 1, so the A key in the key test fills the left button and leaves the right one at 0.
    auto button = [&](const char* name, InputAction binding, float sign) {
      return Handle<ControlButton>(
          GameObject::Create(name, &object.transform()).AddComponent<ControlButton>(binding, sign));
    };
    controls->gasButton = button("Gas", InputAction::Throttle, 1);
    controls->brakeButton = button("Brake", InputAction::Brake, 1);
    controls->leftButton = button("Left", InputAction::Steer, -1);
    controls->rightButton = button("Right", InputAction::Steer, 1);
    controls->handbrakeButton = button("Handbrake", InputAction::Handbrake, 1);
    controls->NOSButton = button("Nitro", InputAction::Nitro, 1);
    controls->gearButton = button("Gear", InputAction::Submit, 0);
    controls->steeringWheel = GameObject::Create("Wheel", &object.transform()).AddComponent<SteeringWheel>();
    player = &GameObject::Create("Player").AddComponent<CarController>();
    player->canControl = true;
    parked = &GameObject::Create("Parked").AddComponent<CarController>();
  }
  void TearDown() override {
    // These flags are static and outlive the fixture, so a test that ends with tilt or wheel
    // steering on would otherwise hide the steering buttons in the next one.
    CarSettings::useAccelerometerForSteering = false;
    CarSettings::useSteeringWheelForSteering = false;
    RuntimeFixture::TearDown();
  }
  /// Every control of the set, in the order the hooks name them.
  std::vector<GameObject*> All() const {
    return {&controls->gasButton->gameObject(),     &controls->leftButton->gameObject(),
            &controls->rightButton->gameObject(),   &controls->brakeButton->gameObject(),
            &controls->steeringWheel->gameObject(), &controls->handbrakeButton->gameObject(),
            &controls->NOSButton->gameObject(),     &controls->gearButton->gameObject()};
  }

  CarControls* controls = nullptr;
  CarController* player = nullptr;
  CarController* parked = nullptr;
};

TEST_F(CarControlsTest, HeldButtonsBecomeTheControllableCarsInputs) {
  controls->gasButton->held = true;
  controls->rightButton->held = true;
  controls->NOSButton->held = true;
  Frames(60);  // a second: every value has reached its button
  EXPECT_FLOAT_EQ(player->gasInput, 1.0f);
  EXPECT_FLOAT_EQ(player->brakeInput, 0.0f);
  EXPECT_FLOAT_EQ(player->steerInput, 1.0f);
  EXPECT_FLOAT_EQ(player->handbrakeInput, 0.0f);
  // Boost rests at 1, not 0, and a fully held nitro button raises it to 2.5; the parked car below
  // keeps the resting value.
  EXPECT_FLOAT_EQ(player->boostInput, 2.5f);
  EXPECT_FLOAT_EQ(parked->gasInput, 0.0f) << "only cars whose flag is set are fed";
  EXPECT_FLOAT_EQ(parked->boostInput, 1.0f);

  // The right button is still held from above, so both sides reach 1 and the steering is 1 - 1 =
  // 0.
  controls->leftButton->held = true;
  Frames(60);
  EXPECT_FLOAT_EQ(player->steerInput, 0.0f) << "right minus left";
  controls->NOSButton->held = false;
  Frames(60);
  EXPECT_FLOAT_EQ(player->boostInput, 1.0f) << "no nitrous: boost 1";
}

TEST_F(CarControlsTest, KeysAndGamepadsHoldTheSameButtons) {
  InputSystem input;
  Runtime::Get().AddSubsystem(input);
  auto key = [&](InputEvent::Type type, KeyCode code) {
    InputEvent e;
    e.type = type;
    e.key = code;
    input.Inject(e);
  };
  key(InputEvent::Type::KeyDown, KeyCode::W);
  key(InputEvent::Type::KeyDown, KeyCode::A);
  Frames(60);
  EXPECT_FLOAT_EQ(controls->gasButton->input, 1.0f);
  EXPECT_FLOAT_EQ(player->gasInput, 1.0f);
  EXPECT_FLOAT_EQ(controls->leftButton->input, 1.0f);
  EXPECT_FLOAT_EQ(player->steerInput, -1.0f);
  EXPECT_FLOAT_EQ(controls->rightButton->input, 0.0f) << "the other half of the steering axis";
  // Both keys go up before the trigger is tried, so the gas that remains comes from the trigger
  // alone and has to ramp down from 1 to 0.5.
  key(InputEvent::Type::KeyUp, KeyCode::W);
  key(InputEvent::Type::KeyUp, KeyCode::A);

  // A gamepad's trigger holds the gas as far as it is pressed.
  InputEvent connect;
  connect.type = InputEvent::Type::GamepadAdded;
  connect.gamepad = 1;
  input.Inject(connect);
  InputEvent trigger;
  trigger.type = InputEvent::Type::GamepadAxisMotion;
  trigger.gamepad = 1;
  trigger.axis = GamepadAxis::RightTrigger;
  trigger.axisValue = 0.5f;
  input.Inject(trigger);
  Frames(60);
  EXPECT_NEAR(player->gasInput, 0.5f, 1e-4f);

  // Steering by tilt: the stand-in keys tilt the car, the steering keys still steer.
  CarSettings::useAccelerometerForSteering = true;
  key(InputEvent::Type::KeyDown, KeyCode::C);
  // Two frames must already give full steering, while a held button is still short of 1 after six:
  // tilt does not wait for the button ramp.
  Frames(2);
  EXPECT_FLOAT_EQ(player->steerInput, 1.0f);
  EXPECT_FALSE(controls->leftButton->gameObject().activeSelf()) << "the steering buttons are hidden";
  // The input system is a local of this test, so it has to leave the runtime before it goes out of
  // scope.
  Runtime::Get().RemoveSubsystem(input);
}

TEST_F(CarControlsTest, ButtonValuesRampAndTheLeftRightValuesAreReadable) {
  controls->leftButton->held = true;
  Frames(6);  // 0.1 s
  EXPECT_GT(controls->leftButton->input, 0.2f);
  EXPECT_LT(controls->leftButton->input, 1.0f);
  // The car gets the ramped value and not the held flag; with the right button at 0, right minus
  // left is just the negated left value.
  EXPECT_FLOAT_EQ(player->steerInput, -controls->leftButton->input);
  controls->leftButton->held = false;
  Frames(60);
  EXPECT_FLOAT_EQ(controls->leftButton->input, 0.0f);
}

TEST_F(CarControlsTest, TheSteeringSettingsChooseTheSteeringControls) {
  struct Case {
    bool tilt, wheel, buttonsShown, wheelShown;
  } cases[] = {{false, false, true, false}, {true, false, false, false}, {false, true, false, true}};
  // The order of the rows matters: the last one leaves wheel steering on, and the wheel checks
  // after the loop depend on it.
  for (const Case& c : cases) {
    CarSettings::useAccelerometerForSteering = c.tilt;
    CarSettings::useSteeringWheelForSteering = c.wheel;
    Frames(1);
    EXPECT_EQ(controls->leftButton->gameObject().activeSelf(), c.buttonsShown) << c.tilt << c.wheel;
    EXPECT_EQ(controls->rightButton->gameObject().activeSelf(), c.buttonsShown) << c.tilt << c.wheel;
    EXPECT_EQ(controls->steeringWheel->gameObject().activeSelf(), c.wheelShown) << c.tilt << c.wheel;
  }
  // Steering by the wheel: its angle over its range, and it springs back when let go.
  controls->steeringWheel->held = true;
  // The held flag set above keeps the wheel from springing back during the frame. With a range of
  // 270 degrees, -135 / 270 gives the expected -0.5.
  controls->steeringWheel->angle = -135.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(player->steerInput, -0.5f);
  controls->steeringWheel->held = false;
  Frames(60);
  EXPECT_FLOAT_EQ(controls->steeringWheel->angle, 0.0f);
}

TEST_F(CarControlsTest, TurningTheWheelFollowsThePointerRoundItsCentre) {
  SteeringWheel& wheel = *controls->steeringWheel;
  wheel.GrabAt({0, 100});  // the wheel's centre is the origin here
  struct Step {
    Vector2 to;
    float angle;
  } steps[] = {{{100, 0}, 90}, {{0, -100}, 180}, {{-100, 0}, 270}, {{0, 100}, 270}, {{-100, 0}, 180}};
  // Each step is a quarter turn added to the angle so far. The fourth would make 360 but stops at
  // the 270 limit, and the fifth turns back from that limit to 180, so the overshoot is not
  // remembered.
  for (const Step& s : steps) {
    wheel.DragTo(s.to);
    EXPECT_NEAR(wheel.angle, s.angle, 0.01f) << "to " << s.to.x << ", " << s.to.y;
  }
  EXPECT_NEAR(wheel.input(), 180.0f / wheel.maxAngle, 1e-5f);
  wheel.Release();
  Frames(60);
  EXPECT_FLOAT_EQ(wheel.angle, 0.0f);
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 0.0f, 0.01f);
}

// Hiding everything first means that whatever is active later was shown by the enable hook, not
// left over from SetUp. No frame may run before the checks, because under button steering the next
// one would hide the wheel again.
TEST_F(CarControlsTest, EnableAfterDisableLeavesHandbrakeAndGearHidden) {
  controls->disableControlles();
  for (GameObject* o : All()) EXPECT_FALSE(o->activeSelf()) << o->name;
  controls->enableControlles();
  for (GameObject* o : All()) {
    const bool staysHidden = o == &controls->handbrakeButton->gameObject() || o == &controls->gearButton->gameObject();
    EXPECT_EQ(o->activeSelf(), !staysHidden) << o->name;
  }
  // The hooks are named operations too, for the scene's bindings.
  EXPECT_TRUE(controls->CallOperation("disableControlles"));
  // The enable hook had just shown the gas button, so finding it hidden proves that the named call
  // really ran.
  EXPECT_FALSE(controls->gasButton->gameObject().activeSelf());
}

TEST_F(CarControlsTest, AfterGameOverTheHandbrakeIsHeldFullyWithoutAnyPress) {
  Frames(2);
  EXPECT_FLOAT_EQ(player->handbrakeInput, 0.0f);
  controls->isHandBreakByGameOver = true;
  // One frame is enough for the full value, so this hold skips the ramp that a pressed button goes
  // through.
  Frames(1);
  EXPECT_FLOAT_EQ(player->handbrakeInput, 1.0f);
  controls->SetEnabled(false);
  EXPECT_FLOAT_EQ(player->handbrakeInput, 1.0f) << "still held when the controls let go";
}

TEST_F(CarControlsTest, DisabledControlsLetGoOfTheCar) {
  controls->gasButton->held = true;
  Frames(60);
  // A failed assertion stops the test here, since the zero expected below would mean nothing if
  // the gas had never reached the car.
  ASSERT_FLOAT_EQ(player->gasInput, 1.0f);
  controls->SetEnabled(false);
  Frames(5);
  EXPECT_FLOAT_EQ(player->gasInput, 0.0f);
  EXPECT_FLOAT_EQ(player->boostInput, 1.0f);
}
}  // namespace
