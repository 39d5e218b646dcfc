// Starting the real match scene in a test: the game's scenes registered, the
// level file beside the binary read, and the match scene loaded with the
// built-in driver at the wheel of the player's car, or nobody. The mode and
// level are the caller's (MConstants); the caller's teardown turns the driver
// off again.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneManager.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

/// `autopilot` false: nobody drives, and the match starts by itself (the idle player).
inline ::testing::AssertionResult StartMatchScene(bool autopilot = true) {
  RegisterScenes();
  std::string error;
  if (!LoadMatchLevels(error)) return ::testing::AssertionFailure() << error;
  SetMatchAutopilot(autopilot);
  SetMatchStartsItself(!autopilot);
  if (!SceneManager::LoadSceneNow(SceneNames::Stadium)) return ::testing::AssertionFailure() << "the match scene did not load";
  return ::testing::AssertionSuccess();
}
