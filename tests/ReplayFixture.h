// A fresh runtime with the input and UI systems a window has, for tests that
// record matches and play them back; it leaves nothing of a replay behind.
#pragma once

#include "RuntimeFixture.h"
#include "match/MatchRecorder.h"
#include "platform/files/DataFolder.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "scenes/ReplayPlayback.h"

class ReplayFixture : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Runtime::Get().AddSubsystem(input);
    Runtime::Get().AddSubsystem(ui);
  }
  void TearDown() override {
    ReplayPlayback::SceneBuilding();  // as leaving a replayed scene does
    MatchRecorder::Disarm();
    DataFolder::SetReadOnly(false);
    Runtime::Get().RemoveSubsystem(ui);
    Runtime::Get().RemoveSubsystem(input);
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    RuntimeFixture::TearDown();  // the runtime's reset puts the session's settings back
  }

  InputSystem input;
  UiSystem ui;
};
