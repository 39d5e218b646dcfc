// A canvas with the input and UI systems in the frame, and helpers that
// inject mouse and touch input as a player would give it.
#pragma once

#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

/// Counts calls of its named operations.
class ClickRecorder : public Component {
 public:
  int clicks = 0, downs = 0, ups = 0;
  void Clicked() { ++clicks; }
  void Down() { ++downs; }
  void Up() { ++ups; }
  const OperationTable& operations() const override {
    // Bindings look operations up by these strings, so renaming one means changing BoundButton and
    // the tests that bind by name. The table is static, so the returned reference stays valid
    // after the call.
    static const OperationTable table = OperationTable::Of<ClickRecorder>(
        {{"Clicked", &ClickRecorder::Clicked}, {"Down", &ClickRecorder::Down}, {"Up", &ClickRecorder::Up}});
    return table;
  }
};

class UiTestScene : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Runtime::Get().AddSubsystem(input);
    Runtime::Get().AddSubsystem(ui);
    canvas = &CreateCanvas("Canvas");
    recorder = &GameObject::Create("Recorder").AddComponent<ClickRecorder>();
  }
  void TearDown() override {
    // The systems are members of this fixture, so they leave the runtime before it is torn down
    // and before they are destroyed themselves.
    Runtime::Get().RemoveSubsystem(ui);
    Runtime::Get().RemoveSubsystem(input);
    RuntimeFixture::TearDown();
  }

  /// A button bound to the recorder's Clicked, Down and Up.
  Button& BoundButton(Transform& parent, std::string name, RectDef rect) {
    Button& b = CreateButton(parent, std::move(name), rect);
    b.onClick.AddOperation(*recorder, "Clicked");
    b.onDown.AddOperation(*recorder, "Down");
    b.onUp.AddOperation(*recorder, "Up");
    return b;
  }

  // Injected events take effect when a frame runs. The finger helpers run none, so a test can put
  // several events into one frame.
  void Send(InputEvent e) { input.Inject(e); }
  void Click(Vector2 at) {
    Send({.type = InputEvent::Type::MouseMove, .position = at});
    Send({.type = InputEvent::Type::MouseButtonDown, .position = at});
    // The press gets a frame of its own, so the button is seen held before the release arrives.
    Frames(1);
    Send({.type = InputEvent::Type::MouseButtonUp, .position = at});
    Frames(1);
  }
  // The id ties a touch together: its down, moves and up must all carry the same one.
  void FingerDown(long long id, Vector2 at) { Send({.type = InputEvent::Type::TouchDown, .position = at, .touchId = id}); }
  void FingerMove(long long id, Vector2 at) { Send({.type = InputEvent::Type::TouchMove, .position = at, .touchId = id}); }
  void FingerUp(long long id, Vector2 at) { Send({.type = InputEvent::Type::TouchUp, .position = at, .touchId = id}); }
  void Key(KeyCode key) {
    Send({.type = InputEvent::Type::KeyDown, .key = key});
    Frames(1);
    Send({.type = InputEvent::Type::KeyUp, .key = key});
    Frames(1);
  }

  InputSystem input;
  UiSystem ui;
  Canvas* canvas = nullptr;
  // Not owned: the pointer dangles once a test destroys the recorder's object.
  ClickRecorder* recorder = nullptr;
};
