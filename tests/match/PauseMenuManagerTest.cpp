// The pause menu and the revive prompt freeze the match and let it go on.
#include <gtest/gtest.h>

#include "MatchStateFixture.h"
#include "RuntimeFixture.h"
#include "match/PauseMenuManager.h"
#include "match/ReviveMenuManager.h"
#include "menus/GoogleAllAds.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/services/MobileAds.h"
#include "scenes/ProfileTemplate.h"
#include "state/PlayerDataController.h"

namespace {
// Shows and answers the two menus directly, with no match around them: activating a menu's object
// is what freezes the game, and the call made on its component lets it go. The time scale and the
// listener volume are static, so a value left by one test would reach the next one. Putting both
// back to 1 in the tear-down covers a test that fails halfway as well.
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
  // The object is inactive while the component is added, so the later SetActive(true) is the
  // opening that has to pause the match.
  menu.SetActive(false);
  PauseMenuManager& pause = menu.AddComponent<PauseMenuManager>();
  menu.SetActive(true);
  // The scale is a thousandth rather than zero: game time still creeps on, by 0.005 s in 5 real
  // seconds.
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
  // One prompt serves both answers, so the second pass also proves that it freezes the match again
  // after being closed once.
  for (bool yes : {true, false}) {
    prompt.SetActive(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    if (yes) revive.YesRevive();
    else revive.NoRevive();
    EXPECT_FALSE(prompt.activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  }
}

// A phone pauses the app under a full-screen advert; here the advert is an
// overlay, so the match must hold behind it by itself.
class AdvertOverMatchTest : public MatchStateFixture {
 protected:
  // The static advert state is cleared before the GoogleAllAds component is created, so nothing
  // from an earlier test is showing or loaded. The menu is added inactive, after the match has
  // been built, and each test opens it itself.
  void SetUp() override {
    MatchStateFixture::SetUp();
    MobileAds::Reset();
    GoogleAllAds::Instance.reset();
    CreatePlayerDataController();
    GameObject::Create("GoogleAllAds").AddComponent<GoogleAllAds>();
    BuildMatch(Mode::SOCCER_MODE, 2);
    drop = &Ball("Drop", {30, 200, 30}, 0.5f, 1.0f);  // falls for the whole test
    StartClock();
    GameObject& object = GameObject::Create("PauseMenu");
    object.SetActive(false);
    pause = &object.AddComponent<PauseMenuManager>();
    Seconds(MobileAds::kLoadSeconds + 0.1);  // the interstitial has loaded
    MobileAds::SetInterstitialCap(0);  // as after the first minute and a half of play
  }
  void TearDown() override {
    MobileAds::Reset();
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(1.0f);
    MatchStateFixture::TearDown();
  }
  // Turns seconds into frames at 60 a second. Adding 0.5 before the cut rounds to the nearest
  // frame: 0.1 s gives 6.5, cut to 6, even if the product fell just short of 6.
  static void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  float DropHeight() const { return drop->transform().position().y; }

  PauseMenuManager* pause = nullptr;
  GameObject* drop = nullptr;
};

TEST_F(AdvertOverMatchTest, TheAdvertAfterResumeHoldsTheMatchUntilItCloses) {
  pause->gameObject().SetActive(true);
  pause->Resume();
  ASSERT_TRUE(MobileAds::panelShowing()) << "the resume shows the loaded interstitial";
  Frames(1);
  const float clock = timer->playingTime();
  const float height = DropHeight();
  Seconds(5.0);
  // Compared exactly, because a match that was only slowed to the pause scale would still move the
  // clock by about 0.005 s here.
  EXPECT_EQ(timer->playingTime(), clock) << "the match clock stands";
  EXPECT_EQ(DropHeight(), height) << "physics stands";
  EXPECT_EQ(AudioListener::heardVolume(), 0.0f) << "the match is silent behind the advert";

  MobileAds::ClosePanel();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(AudioListener::heardVolume(), 1.0f);
  Seconds(1.0);
  EXPECT_NEAR(timer->playingTime(), clock + 1.0f, 0.05f) << "and runs on at full speed once it closes";
}

TEST_F(AdvertOverMatchTest, AnAdvertOverThePausedMatchLeavesItPaused) {
  pause->gameObject().SetActive(true);
  GoogleAllAds::Instance->ShowRewardedAdPlz();
  ASSERT_TRUE(MobileAds::panelShowing());
  Seconds(2.0);
  MobileAds::ClosePanel();
  // Closing the advert has to give back the scale that was in force before it, here the pause's
  // 0.001, and not simply 1.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
  EXPECT_FLOAT_EQ(AudioListener::heardVolume(), 0.0f);
  EXPECT_TRUE(pause->gameObject().activeSelf());
}
}  // namespace
