// Presses, holds, keyboard use and value controls, driven by injected input
// through the input and UI systems, headless.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/CanvasGroup.h"

namespace {
// A 200 x 100 button centred at (640, 360) on the 1280 x 720 headless screen.
constexpr RectDef kCentred{.size = {200, 100}};

class UiInputTest : public UiTestScene {};

TEST_F(UiInputTest, AClickCallsTheBoundOperationOnlyInsideTheButton) {
  struct Case {
    Vector2 at;
    int clicks;
  } cases[] = {
      {{640, 360}, 1},  // centre
      {{541, 311}, 1},  // just inside the bottom-left corner
      {{539, 360}, 0},  // just left of it
      {{640, 411}, 0},  // just above it
      {{10, 10}, 0},
  };
  BoundButton(canvas->transform(), "Button", kCentred);
  for (const Case& c : cases) {
    recorder->clicks = 0;
    Click(c.at);
    EXPECT_EQ(recorder->clicks, c.clicks) << "click at " << c.at.x << ", " << c.at.y;
  }
}

TEST_F(UiInputTest, APressReleasedOffTheButtonDoesNotClick) {
  BoundButton(canvas->transform(), "Button", kCentred);
  Send({.type = InputEvent::Type::MouseButtonDown, .position = {640, 360}});
  Frames(1);
  Send({.type = InputEvent::Type::MouseButtonUp, .position = {100, 100}});
  Frames(1);
  EXPECT_EQ(recorder->clicks, 0);
  EXPECT_EQ(recorder->downs, 1);
  EXPECT_EQ(recorder->ups, 1);
}

TEST_F(UiInputTest, OnlyTheTopmostWidgetGetsThePress) {
  Button& back = BoundButton(canvas->transform(), "Back", kCentred);
  Button& front = CreateButton(canvas->transform(), "Front", kCentred);  // later sibling: drawn on top
  int frontClicks = 0;
  front.onClick.AddListener([&] { ++frontClicks; });

  Click({640, 360});
  EXPECT_EQ(recorder->clicks, 0);
  EXPECT_EQ(frontClicks, 1);

  // Sibling order decides: bring the back button forward.
  back.transform().SetAsLastSibling();
  Click({640, 360});
  EXPECT_EQ(recorder->clicks, 1);
  EXPECT_EQ(frontClicks, 1);

  // A plain panel on top shields both; a higher canvas shields the first one.
  Image& panel = CreateImage(canvas->transform(), "Panel", RectDef::Stretch());
  Click({640, 360});
  EXPECT_EQ(recorder->clicks, 1);
  panel.raycastTarget = false;
  Click({640, 360});
  EXPECT_EQ(recorder->clicks, 2);
  Canvas& popup = CreateCanvas("Popup", 10);
  CreateImage(popup.transform(), "Shield", RectDef::Stretch(), {.color = Color::clear()});
  Click({640, 360});
  EXPECT_EQ(recorder->clicks, 2);
}

TEST_F(UiInputTest, UnusableButtonsNeitherClickNorLetPressesThrough) {
  Button& under = BoundButton(canvas->transform(), "Under", kCentred);
  GameObject& group = CreateRect(canvas->transform(), "Group", RectDef::Stretch()).gameObject();
  Button& over = CreateButton(group.transform(), "Over", kCentred);
  int overClicks = 0;
  over.onClick.AddListener([&] { ++overClicks; });

  over.interactable = false;
  Click({640, 360});
  EXPECT_EQ(overClicks, 0);
  EXPECT_EQ(recorder->clicks, 0) << "a disabled button still covers what lies behind it";
  EXPECT_EQ(over.state(), Selectable::State::Disabled);

  over.interactable = true;
  auto& cg = group.AddComponent<CanvasGroup>();
  cg.interactable = false;
  Click({640, 360});
  EXPECT_EQ(overClicks, 0);

  cg.blocksRaycasts = false;  // the group lets presses through to the button below
  Click({640, 360});
  EXPECT_EQ(recorder->clicks, 1);

  group.SetActive(false);
  under.interactable = true;
  Click({640, 360});
  EXPECT_EQ(recorder->clicks, 2);
}

TEST_F(UiInputTest, TwoFingersHoldTwoDrivingButtonsAtOnce) {
  Button& gas = CreateButton(canvas->transform(), "Gas",
                             {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .position = {-100, 100}, .size = {150, 150}});
  Button& left = BoundButton(canvas->transform(), "Left",
                             {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {100, 100}, .size = {150, 150}});
  const Vector2 gasAt{1180, 100}, leftAt{100, 100};

  FingerDown(1, gasAt);
  Frames(1);
  FingerDown(2, leftAt);
  Frames(1);
  EXPECT_EQ(gas.inputValue(), 1.0f);
  EXPECT_EQ(left.inputValue(), 1.0f);
  EXPECT_EQ(gas.state(), Selectable::State::Pressed);

  // Sliding off keeps the pedal down; a second finger on the same button does not release it early.
  FingerMove(1, {900, 400});
  FingerDown(3, leftAt);
  Frames(1);
  EXPECT_EQ(gas.inputValue(), 1.0f);
  EXPECT_EQ(left.heldCount(), 2);
  FingerUp(2, leftAt);
  Frames(1);
  EXPECT_EQ(left.inputValue(), 1.0f);
  EXPECT_EQ(recorder->ups, 0);

  FingerUp(3, leftAt);
  FingerUp(1, {900, 400});
  Frames(1);
  EXPECT_EQ(gas.inputValue(), 0.0f);
  EXPECT_EQ(left.inputValue(), 0.0f);
  EXPECT_EQ(recorder->downs, 1);
  EXPECT_EQ(recorder->ups, 1);
  EXPECT_EQ(recorder->clicks, 2);  // each lift over the button counts as a tap
}

TEST_F(UiInputTest, AButtonHiddenWhileHeldIsReleased) {
  Button& fire = BoundButton(canvas->transform(), "Fire", kCentred);
  FingerDown(1, {640, 360});
  Frames(1);
  ASSERT_TRUE(fire.isHeld());
  fire.gameObject().SetActive(false);
  Frames(1);
  EXPECT_FALSE(fire.isHeld());
  EXPECT_EQ(recorder->ups, 1);
  FingerUp(1, {640, 360});
  Frames(1);
  EXPECT_EQ(recorder->clicks, 0);
  EXPECT_EQ(recorder->ups, 1);
}

TEST_F(UiInputTest, ATapWithinOneFrameClicks) {
  BoundButton(canvas->transform(), "Button", kCentred);
  FingerDown(4, {640, 360});
  FingerUp(4, {640, 360});
  Frames(1);
  EXPECT_EQ(recorder->clicks, 1);
  // A finger that went down beside the button and is lifted over it is no tap.
  FingerDown(5, {100, 100});
  Frames(1);
  FingerUp(5, {640, 360});
  Frames(1);
  EXPECT_EQ(recorder->clicks, 1);
}

TEST_F(UiInputTest, ArrowsMoveTheSelectionAndEnterOrPadAUsesIt) {
  // A pedal and three buttons in a row; the right one is covered by a panel.
  Button& pedal = CreateButton(canvas->transform(), "Pedal", {.position = {-500, 0}, .size = {100, 80}});
  pedal.navigable = false;  // the arrows drive the car in a match
  Button& a = CreateButton(canvas->transform(), "A", {.position = {-300, 0}, .size = {150, 80}});
  Button& b = BoundButton(canvas->transform(), "B", {.position = {0, 0}, .size = {150, 80}});
  Button& c = CreateButton(canvas->transform(), "C", {.position = {300, 0}, .size = {150, 80}});
  CreateImage(canvas->transform(), "Cover", {.position = {300, 0}, .size = {200, 200}});

  Frames(1);
  EXPECT_EQ(ui.selected(), &a) << "the screen opens on its first navigable control";
  Key(KeyCode::LeftArrow);
  EXPECT_EQ(ui.selected(), &a) << "the pedal on the left is not navigable";
  Key(KeyCode::RightArrow);
  EXPECT_EQ(ui.selected(), &b);
  EXPECT_EQ(b.state(), Selectable::State::Highlighted);
  Key(KeyCode::RightArrow);
  EXPECT_EQ(ui.selected(), &b) << "a covered control is skipped";
  EXPECT_FALSE(c.isSelected());

  Key(KeyCode::Return);
  EXPECT_EQ(recorder->clicks, 1);
  Send({.type = InputEvent::Type::GamepadAdded, .gamepad = 7});
  Send({.type = InputEvent::Type::GamepadButtonDown, .gamepad = 7, .button = GamepadButton::A});
  Frames(1);
  EXPECT_EQ(recorder->clicks, 2);
  Send({.type = InputEvent::Type::GamepadButtonUp, .gamepad = 7, .button = GamepadButton::A});
  Send({.type = InputEvent::Type::GamepadButtonDown, .gamepad = 7, .button = GamepadButton::DPadLeft});
  Frames(1);
  EXPECT_EQ(ui.selected(), &a);

  // A popup over the selected button: Enter does not reach through it, and
  // the button is selected again once the popup has gone.
  ui.Select(&b);
  Image& popup = CreateImage(canvas->transform(), "Popup", RectDef::Stretch());
  Key(KeyCode::Return);
  EXPECT_EQ(recorder->clicks, 2);
  EXPECT_EQ(ui.selected(), nullptr);
  popup.gameObject().SetActive(false);
  Key(KeyCode::Return);
  EXPECT_EQ(ui.selected(), &b);
  EXPECT_EQ(recorder->clicks, 3);
}

TEST_F(UiInputTest, EveryScreenStartsOnItsDefaultAndThePadStickMovesTheSelection) {
  Button& back = CreateButton(canvas->transform(), "Back", {.position = {-300, 0}, .size = {150, 80}});
  Button& play = BoundButton(canvas->transform(), "Play", {.position = {0, 0}, .size = {150, 80}});
  play.defaultFocus = true;
  Frames(1);
  EXPECT_EQ(ui.selected(), &play) << "Enter works at once on a fresh screen";
  Key(KeyCode::Return);
  EXPECT_EQ(recorder->clicks, 1);

  Send({.type = InputEvent::Type::GamepadAdded, .gamepad = 3});
  auto stick = [&](float x) {
    Send({.type = InputEvent::Type::GamepadAxisMotion, .gamepad = 3, .axis = GamepadAxis::LeftX, .axisValue = x});
    Frames(1);
  };
  stick(-0.9f);
  EXPECT_EQ(ui.selected(), &back);
  stick(-0.95f);
  stick(0.9f);
  EXPECT_EQ(ui.selected(), &play) << "one step for each push, not one each frame it is held";

  // A popup with its own default takes the selection; closing it gives the selection back.
  Image& popup = CreateImage(canvas->transform(), "Popup", RectDef::Stretch());
  Button& ok = CreateButton(popup.transform(), "Ok", {.position = {0, -200}, .size = {150, 80}});
  Frames(1);
  EXPECT_EQ(ui.selected(), &ok);
  popup.gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(ui.selected(), &play);

  // A click selects what it pressed.
  Click({640 - 300, 360});
  EXPECT_EQ(ui.selected(), &back);
}

TEST_F(UiInputTest, ADisplayOnlyBarLetsPressesThrough) {
  BoundButton(canvas->transform(), "Gas", kCentred);
  Slider& health = CreateSlider(canvas->transform(), "HealthBar", {.size = {300, 30}}, {.value = 0.5f, .withHandle = false});
  Click({640, 360});
  EXPECT_EQ(recorder->clicks, 1);
  EXPECT_FLOAT_EQ(health.value(), 0.5f);
}

TEST_F(UiInputTest, ASliderFollowsThePointerAndTheKeys) {
  // 400 wide, from x = 440 to 840.
  Slider& slider = CreateSlider(canvas->transform(), "Volume", {.size = {400, 40}});
  std::vector<float> seen;
  slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  FingerDown(1, {540, 360});
  Frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  FingerMove(1, {2000, 360});  // dragged past the end: clamped
  Frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  FingerUp(1, {2000, 360});
  Frames(1);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
  // The fill stretches to the value.
  EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 1.0f);

  ui.Select(&slider);
  Key(KeyCode::LeftArrow);
  EXPECT_NEAR(slider.value(), 0.9f, 1e-5f);
  EXPECT_EQ(ui.selected(), &slider);
}

TEST_F(UiInputTest, AToggleFlipsOnClickAndShowsItsMarkOnlyWhenOn) {
  Toggle& sound = CreateToggle(canvas->transform(), "Sound", {.size = {200, 50}, }, {.label = {.text = "Sound"}});
  sound.onValueChanged.AddOperation(*recorder, "Clicked");
  bool last = true;
  sound.onValueChanged.AddListener([&](bool on) { last = on; });
  Vector2 box{640 - 100 + 25, 360};

  Click(box);
  EXPECT_FALSE(sound.isOn());
  EXPECT_FALSE(last);
  EXPECT_FALSE(sound.graphic->enabled());
  Click(box);
  EXPECT_TRUE(sound.isOn());
  EXPECT_TRUE(sound.graphic->enabled());
  EXPECT_EQ(recorder->clicks, 2);
  sound.SetIsOnWithoutNotify(false);
  EXPECT_EQ(recorder->clicks, 2);
}

TEST_F(UiInputTest, ABoundOperationOfADestroyedComponentIsSkipped) {
  BoundButton(canvas->transform(), "Button", kCentred);
  Destroy(recorder->gameObject());
  Frames(1);
  Click({640, 360});  // must not crash or log
  EXPECT_TRUE(log.empty());
}
}  // namespace
