// The pause menu and the revive prompt freeze the match and let it go on.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "match/PauseMenuManager.h"
#include "match/ReviveMenuManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "scenes/ProfileTemplate.h"
#include "state/PlayerDataController.h"

namespace {
class PauseMenuManagerTest : public RuntimeFixture {
 protected:
  void TearDown() override {
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(1.0f);
    RuntimeFixture::TearDown();
  }
};

TEST_F(PauseMenuManagerTest, PausingFreezesTheMatchAndSilencesItAndResumingRestoresBoth) {
  CreatePlayerDataController();
  GameObject& menu = GameObject::Create("PauseMenu");
  menu.SetActive(false);
  PauseMenuManager& pause = menu.AddComponent<PauseMenuManager>();
  menu.SetActive(true);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  pause.Resume();
  EXPECT_FALSE(menu.activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);

  PlayerDataController::Instance->playerData.isSoundOn = false;
  menu.SetActive(true);
  pause.Resume();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f) << "sound stays off when the player turned it off";
}

TEST_F(PauseMenuManagerTest, TheRevivePromptFreezesTheMatchAndEitherAnswerLetsItRun) {
  GameObject& prompt = GameObject::Create("ReviveMenu");
  prompt.SetActive(false);
  ReviveMenuManager& revive = prompt.AddComponent<ReviveMenuManager>();
  for (bool yes : {true, false}) {
    prompt.SetActive(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    if (yes) revive.YesRevive();
    else revive.NoRevive();
    EXPECT_FALSE(prompt.activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  }
}
}  // namespace
