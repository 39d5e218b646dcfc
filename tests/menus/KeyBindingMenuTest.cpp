// The controls page of the settings: a field waits for the next key or pad
// button and binds it, Escape gives up, conflicts are named, RESET restores.
#include "menus/KeyBindingMenu.h"

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"
#include "state/GameSettings.h"

namespace {
// Builds the page by hand instead of loading the menu scene: one row of three texts per bindable
// control, and an input system of its own. The tests put a row into listening, inject events, let
// a frame pass, and then compare the bindings, the row texts and the settings file.
class KeyBindingMenuTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Runtime::Get().AddSubsystem(input);
    GameObject& page = GameObject::Create("Controls");
    page.SetActive(false);  // as the settings popup builds it: shown later
    menu = &page.AddComponent<KeyBindingMenu>();
    // Rows follow the order of BindableControls(), which is what lets Row() use an index in that
    // table as the menu's row number.
    for (size_t i = 0; i < BindableControls().size(); ++i) {
      auto text = [&](const char* name) { return Handle<Text>(GameObject::Create(name, &page.transform()).AddComponent<Text>()); };
      menu->rows.push_back({text("Key"), text("Pad"), text("Conflicts")});
    }
    page.SetActive(true);
    Frames(1);
  }
  // The input system is a member of the fixture, so the runtime has to let go of it before it is
  // destroyed. The settings are static, and a test's bindings would otherwise carry over into the
  // next one.
  void TearDown() override {
    Runtime::Get().RemoveSubsystem(input);
    GameSettings::current = {};
    GameSettings{}.Apply();
    RuntimeFixture::TearDown();
  }
  // Down and up get a frame each, so the two never fall into the same update.
  void Press(InputEvent down, InputEvent up) {
    input.Inject(down);
    Frames(1);
    input.Inject(up);
    Frames(1);
  }
  void Key(KeyCode key) { Press({.type = InputEvent::Type::KeyDown, .key = key}, {.type = InputEvent::Type::KeyUp, .key = key}); }
  // The pad is announced before its button events, under the same id 2 that they carry.
  void Pad(GamepadButton b) {
    input.Inject({.type = InputEvent::Type::GamepadAdded, .gamepad = 2});
    Press({.type = InputEvent::Type::GamepadButtonDown, .gamepad = 2, .button = b},
          {.type = InputEvent::Type::GamepadButtonUp, .gamepad = 2, .button = b});
  }
  // An unknown id gives -1, which RowOf would turn into a huge index, so ids must be spelled as in
  // the table.
  static int Row(std::string_view id) {
    for (size_t i = 0; i < BindableControls().size(); ++i)
      if (BindableControls()[i].id == id) return static_cast<int>(i);
    return -1;
  }
  const KeyBindingMenu::Row& RowOf(std::string_view id) const { return menu->rows[static_cast<size_t>(Row(id))]; }
  std::string SavedText() const { return ReadText(dataDir.path() + GameSettings::kFileName); }

  InputSystem input;
  KeyBindingMenu* menu = nullptr;
};

TEST_F(KeyBindingMenuTest, AFieldTakesTheNextKeyBindsItAndSavesIt) {
  EXPECT_EQ(RowOf("Kick").key->text, "Q");
  EXPECT_EQ(RowOf("Throttle").pad->text, "RT") << "the gas has its trigger";
  menu->ListenKey(Row("Kick"));
  EXPECT_EQ(RowOf("Kick").key->text, "PRESS A KEY");
  EXPECT_TRUE(UiSystem::holdNavigation) << "the arrows and Enter may be the key wanted";
  Key(KeyCode::K);
  EXPECT_EQ(BoundKey(*FindBindableControl("Kick")), KeyCode::K);
  EXPECT_EQ(RowOf("Kick").key->text, "K");
  EXPECT_FALSE(UiSystem::holdNavigation);
  // Read back from the disk, so a binding that was applied but not saved fails here.
  EXPECT_NE(SavedText().find("\"Kick\": \"K\""), std::string::npos) << SavedText();

  menu->ListenKey(Row("Fire"));
  Key(KeyCode::Escape);
  EXPECT_EQ(menu->listeningRow(), -1);
  EXPECT_EQ(BoundKey(*FindBindableControl("Fire")), KeyCode::F) << "Escape gives up";
}

TEST_F(KeyBindingMenuTest, APadFieldTakesAButtonShowsTheClashAndResetRestoresEverything) {
  menu->ListenPad(Row("Jump"));
  Key(KeyCode::X);  // a key while a button is wanted: still waiting
  EXPECT_EQ(menu->listeningRow(), Row("Jump"));
  // X is Fire's own button by default, so binding it to Jump makes a clash and both rows must name
  // the other.
  Pad(GamepadButton::X);
  EXPECT_EQ(BoundButton(*FindBindableControl("Jump")), GamepadButton::X);
  EXPECT_EQ(RowOf("Jump").conflicts->text, "ALSO FIRE");
  EXPECT_EQ(RowOf("Fire").conflicts->text, "ALSO JUMP");
  menu->ListenPad(Row("Fire"));
  Pad(GamepadButton::Start);
  EXPECT_EQ(BoundButton(*FindBindableControl("Fire")), GamepadButton::X) << "Start gives up";

  menu->ResetToDefaults();
  EXPECT_EQ(BoundButton(*FindBindableControl("Jump")), GamepadButton::A);
  EXPECT_EQ(RowOf("Jump").conflicts->text, "");
  // The control's name must be gone from the file, not stored again with its default button.
  EXPECT_EQ(SavedText().find("Jump"), std::string::npos) << "nothing of the player's own is left";
}
}  // namespace
