// Starting the real match scene in a test: the game's scenes registered, the
// level file beside the binary read, and the match scene loaded with the
// built-in driver at the wheel of the player's car. The mode and level are
// the caller's (MConstants); the caller's teardown turns the driver off again.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneManager.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

inline ::testing::AssertionResult StartMatchScene() {
  RegisterScenes();
  std::string error;
  if (!LoadMatchLevels(error)) return ::testing::AssertionFailure() << error;
  SetMatchAutopilot(true);
  if (!SceneManager::LoadSceneNow(SceneNames::Stadium)) return ::testing::AssertionFailure() << "the match scene did not load";
  return ::testing::AssertionSuccess();
}
