// The settings file beside the profile: what it keeps, a damaged file kept
// aside, and a key rebound through it that then drives the car.
#include "state/GameSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FileBytes.h"
#include "RuntimeFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/ControlButton.h"

namespace {
class GameSettingsTest : public RuntimeFixture {
 protected:
  // Apply reaches past the settings object into the key and button bindings, the mix volumes, the
  // rumble switch and the interface scale. Those outlive a test, so each test here may count on
  // starting from the defaults.
  void TearDown() override {
    GameSettings{}.Apply();  // the defaults for the tests that follow
    RuntimeFixture::TearDown();
  }
  std::string FilePath() const { return dataDir.path() + GameSettings::kFileName; }
  // The temporary stream closes at the end of the statement, so the text is on disk before a test
  // calls Load. Binary mode keeps the bytes as given, which the check of the kept file relies on.
  void WriteFile(const std::string& text) const { std::ofstream(FilePath(), std::ios::binary) << text; }

  // The lookup result is dereferenced unchecked: pass only the id of an existing control.
  static const BindableControl& Control(std::string_view id) { return *FindBindableControl(id); }
};

TEST_F(GameSettingsTest, EverySettingAndTheRebindingsComeBackFromTheFile) {
  GameSettings s;
  s.musicVolume = 0.25f;
  s.effectsVolume = 0.1f;
  s.fullscreen = true;
  s.windowWidth = 1600;
  s.windowHeight = 900;
  s.interfaceScale = 0.85f;
  s.rumble = false;
  // Rebinding changes the live bindings and not s. CaptureBindings copies what differs from the
  // defaults into s, so it has to run before Save.
  BindKey(Control("Fire"), KeyCode::G);
  BindButton(Control("Jump"), GamepadButton::B);
  s.CaptureBindings();
  // The rebound Jump button does not appear in this list, which holds keyboard changes alone.
  EXPECT_EQ(s.keys, (std::vector<std::pair<std::string, std::string>>{{"Fire", "G"}})) << "only the changes";
  ASSERT_TRUE(s.Save());
  EXPECT_FALSE(std::filesystem::exists(dataDir.path() + "/GameState.Gd")) << "the profile is a file of its own";

  // Without this reset the rebindings made above would still be live, and the checks after Apply
  // would pass even if the file had lost them.
  ResetBindings();
  const GameSettings back = GameSettings::Load();
  EXPECT_EQ(back.ToJson(), s.ToJson());
  EXPECT_FLOAT_EQ(back.interfaceScale, 0.85f) << "floats are written exactly";
  back.Apply();
  EXPECT_EQ(BoundKey(Control("Fire")), KeyCode::G);
  EXPECT_EQ(BoundButton(Control("Jump")), GamepadButton::B);
  // A rebinding replaces the first key of an action: Fire goes from F and LeftControl to G and
  // LeftControl.
  EXPECT_EQ(BindingOf(InputAction::Fire).keys, (std::vector<KeyCode>{KeyCode::G, KeyCode::LeftControl}))
      << "the second key stays";
  // True asks for the music volume and false for the effects volume; the two differ here so that a
  // swap would show.
  EXPECT_FLOAT_EQ(AudioListener::MixVolume(true), 0.25f);
  EXPECT_FLOAT_EQ(AudioListener::MixVolume(false), 0.1f);
  EXPECT_FALSE(Input::rumbleEnabled);
  EXPECT_FLOAT_EQ(Screen::interfaceScale, 0.85f);
  Input::Rumble(1, 1);
  EXPECT_FLOAT_EQ(Input::state().rumble.strength, 0.0f) << "rumble turned off asks nothing of the pads";
}

TEST_F(GameSettingsTest, ADamagedFileIsKeptAsideAndTheDefaultsPlay) {
  // One bad value rejects the whole file: the musicVolume of 0.5 in the cut-off text must not
  // reach the loaded settings. A key given as a number counts as damage, while an unknown key name
  // does not, as the next test shows.
  const char* const damaged[] = {
      "{\"musicVolume\": 0.5",                 // cut short
      "[0.5, 1]",                              // not an object
      "{\"musicVolume\": \"loud\"}",           // a wrong type
      "{\"keys\": {\"Fire\": 7}}",             // a key that is no name
      "{\"rumble\": 1}",                       // a number for a switch
      "\x01\x02\x03 binary junk",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    // The file kept in the round before has to go, or the comparison below could read that one
    // instead of this round's.
    std::filesystem::remove(FilePath() + ".unreadable");
    WriteFile(text);
    const GameSettings loaded = GameSettings::Load();
    EXPECT_EQ(loaded.ToJson(), GameSettings{}.ToJson());
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    EXPECT_EQ(ReadText(FilePath() + ".unreadable"), text) << "kept as it was";
    EXPECT_TRUE(Logged("Settings.json: the settings cannot be read"));
  }
  // The next save writes a sound file beside the kept one.
  ASSERT_TRUE(GameSettings{}.Save());
  EXPECT_EQ(GameSettings::Load().ToJson(), GameSettings{}.ToJson());
  EXPECT_TRUE(std::filesystem::exists(FilePath() + ".unreadable"));
}

TEST_F(GameSettingsTest, OutOfRangeValuesAreBroughtInAndUnknownNamesKeepTheirDefaults) {
  // Each number lies outside its range and is clamped to the nearer end, so 7 becomes 1 and -1
  // becomes 0. The unknown futureSetting is passed over without making the file unreadable.
  WriteFile(R"({"musicVolume": 7, "effectsVolume": -1, "windowWidth": 10, "windowHeight": 99999,
               "interfaceScale": 9, "futureSetting": [1],
               "keys": {"Fire": "NoSuchKey", "Hover": "G", "Kick": "K"}})");
  const GameSettings s = GameSettings::Load();
  EXPECT_FLOAT_EQ(s.musicVolume, 1.0f);
  EXPECT_FLOAT_EQ(s.effectsVolume, 0.0f);
  EXPECT_EQ(s.windowWidth, GameSettings::kMinWindowSide);
  EXPECT_EQ(s.windowHeight, GameSettings::kMaxWindowSide);
  EXPECT_FLOAT_EQ(s.interfaceScale, GameSettings::kMaxInterfaceScale);
  // Each entry is judged by itself: Fire keeps F because its new name is no key, Hover matches no
  // control, and Kick still gets its K.
  s.ApplyBindings();
  EXPECT_EQ(BoundKey(Control("Fire")), KeyCode::F);
  EXPECT_EQ(BoundKey(Control("Kick")), KeyCode::K);
  EXPECT_TRUE(Logged("\"NoSuchKey\" is no key"));
  EXPECT_TRUE(Logged("no control \"Hover\""));
  EXPECT_TRUE(std::filesystem::exists(FilePath())) << "a readable file stays where it is";
}

TEST_F(GameSettingsTest, ConflictsNameTheOtherControlAndTheDefaultsHaveNone) {
  // A control is asked about the key it already holds, so this also shows that it does not
  // conflict with itself.
  for (const BindableControl& c : BindableControls()) {
    EXPECT_TRUE(KeyConflicts(c, BoundKey(c)).empty()) << c.id;
    EXPECT_TRUE(ButtonConflicts(c, BoundButton(c)).empty()) << c.id;
  }
  // Nothing is rebound here: the call tells who else holds the key. It answers with the label
  // shown to the player, "FIRE", and not with the id "Fire".
  EXPECT_EQ(KeyConflicts(Control("Kick"), KeyCode::F), (std::vector<std::string>{"FIRE"}));
  EXPECT_EQ(KeyConflicts(Control("Kick"), KeyCode::Escape), (std::vector<std::string>{"PAUSE"}));
  // LeftArrow is the second key for steering left, so the search has to cover more than the first
  // key of each action.
  EXPECT_EQ(KeyConflicts(Control("SteerRight"), KeyCode::LeftArrow), (std::vector<std::string>{"STEER LEFT"}));
  EXPECT_EQ(ButtonConflicts(Control("Fire"), GamepadButton::Start), (std::vector<std::string>{"PAUSE"}));
  EXPECT_TRUE(KeyConflicts(Control("Jump"), KeyCode::Return).empty()) << "menus take Enter, not the car";
}

TEST_F(GameSettingsTest, AKeyReboundInTheSettingsDrivesTheCarAndTheOldOneNoLonger) {
  WriteFile(R"({"keys": {"Throttle": "I", "SteerLeft": "J"}})");
  GameSettings::Load().Apply();

  GameObject& object = GameObject::Create("DrivingControls");
  CarControls& controls = object.AddComponent<CarControls>();
  // Both steering buttons share the Steer action and differ only in sign, which is why holding J
  // must give a steerInput of -1.
  auto button = [&](const char* name, InputAction binding, float sign) {
    return Handle<ControlButton>(GameObject::Create(name, &object.transform()).AddComponent<ControlButton>(binding, sign));
  };
  controls.gasButton = button("Gas", InputAction::Throttle, 1);
  controls.brakeButton = button("Brake", InputAction::Brake, 1);
  controls.leftButton = button("Left", InputAction::Steer, -1);
  controls.rightButton = button("Right", InputAction::Steer, 1);
  CarController& car = GameObject::Create("Player").AddComponent<CarController>();
  car.canControl = true;
  InputSystem input;
  Runtime::Get().AddSubsystem(input);
  // The event is followed by 60 frames, so that it has passed through the buttons to the car
  // before a check reads the inputs.
  const auto hold = [&](KeyCode key, bool down) {
    input.Inject({.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, .key = key});
    Frames(60);
  };
  hold(KeyCode::W, true);
  EXPECT_FLOAT_EQ(car.gasInput, 0.0f) << "W no longer drives";
  hold(KeyCode::W, false);
  hold(KeyCode::I, true);
  hold(KeyCode::J, true);
  EXPECT_FLOAT_EQ(car.gasInput, 1.0f);
  EXPECT_FLOAT_EQ(car.steerInput, -1.0f);
  hold(KeyCode::I, false);
  hold(KeyCode::UpArrow, true);
  EXPECT_FLOAT_EQ(car.gasInput, 1.0f) << "the arrow keys stay beside the chosen ones";
  // The input system is a local of this test and must be taken out of the runtime before it is
  // destroyed.
  Runtime::Get().RemoveSubsystem(input);
}
}  // namespace
