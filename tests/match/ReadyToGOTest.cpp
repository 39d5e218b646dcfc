// The start of a match: the mission panel, the four-step countdown on real
// time with the intro cameras, and the hand-over of car and ball.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "MatchStateFixture.h"
#include "match/ReadyToGO.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/MobileAds.h"
#include "platform/vehicle/CarControls.h"

namespace {
// Builds a match around a ReadyToGO whose panel, pictures, cameras and controls are bare objects,
// then follows the start by which of them are active. Soccer and free matches count down after
// StartGame, level 1 opens the tutorial instead, and a later level is under way once built. In
// each case the hand-over shows as isGameStart turning true and the controls being enabled.
class ReadyToGOTest : public MatchStateFixture {
 protected:
  void Build(Mode mode, int level) {
    // The wiring is done in the callback because BuildMatch runs it before the first frame. The
    // countdown therefore finds its objects in place when it starts, and its first decisions can
    // be read as soon as Build returns.
    BuildMatch(mode, level, [this](Level& l) {
      // One camera and one picture for each of the four steps, all hidden, so whatever shows later
      // was switched on by the countdown.
      for (int i = 0; i < 4; ++i) {
        GameObject& camera = GameObject::Create("IntroCamera", &l.transform());
        camera.SetActive(false);
        l.CamerasList.push_back(camera);
        cameras.push_back(&camera);
        GameObject& picture = GameObject::Create("Count" + std::to_string(i));
        picture.SetActive(false);
        pictures.push_back(&picture);
      }
      // The ball is held from the outset, so a test can tell whether the start released it or left
      // it alone.
      ball->GetComponent<Rigidbody>()->SetIsKinematic(true);
      countdown = &GameObject::Create("ReadyToGO").AddComponent<ReadyToGO>();
      for (GameObject* p : pictures) countdown->TextArray.push_back(*p);
      countdown->drivingControls = controls = &GameObject::Create("Controls").AddComponent<CarControls>();
      countdown->MissionInfo = panel = &GameObject::Create("MissionInfo");
      panel->SetActive(false);
      countdown->blackImage = dim = &GameObject::Create("BlackImage");
      countdown->Tutorial = tutorial = &GameObject::Create("Tutorial");
      tutorial->SetActive(false);
    });
  }
  /// Which countdown pictures and intro cameras are showing.
  std::vector<bool> Showing(const std::vector<GameObject*>& objects) const {
    std::vector<bool> on;
    for (GameObject* o : objects) on.push_back(o->activeSelf());
    return on;
  }
  bool BallHeld() const { return ball->GetComponent<Rigidbody>()->isKinematic(); }

  ReadyToGO* countdown = nullptr;
  CarControls* controls = nullptr;
  GameObject *panel = nullptr, *dim = nullptr, *tutorial = nullptr;
  std::vector<GameObject*> cameras, pictures;
};

TEST_F(ReadyToGOTest, ASoccerMatchCountsDownFourStepsOnRealTimeWithTheIntroCameras) {
  Build(Mode::SOCCER_MODE, 3);
  EXPECT_TRUE(panel->activeSelf()) << "the mission panel waits for its start control";
  EXPECT_FALSE(controls->enabled());
  EXPECT_EQ(ReadyToGO::count, 5);
  countdown->StartGame();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(chase->enabled()) << "the intro cameras show the field";
  Time::SetTimeScale(0.5f);  // slowed game time does not slow the countdown
  constexpr int kFramesPerStep = 108;  // 1.8 s at 60 frames per second
  // At step 2 the pictures read off, off, on, off and the cameras on, on, on, off. The first
  // picture is expected straight after StartGame, before any frame has run.
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    std::vector<bool> picture(4, false), camera(4, false);
    picture[step] = true;
    for (int i = 0; i <= step; ++i) camera[i] = true;  // earlier cameras stay on
    EXPECT_EQ(Showing(pictures), picture);
    EXPECT_EQ(Showing(cameras), camera);
    EXPECT_TRUE(BallHeld());
    EXPECT_FALSE(MConstants::isGameStart);
    // 107 frames and then one more pin the change to the 108th frame of each step. The whole
    // countdown takes 432 frames, or 7.2 s.
    Frames(kFramesPerStep - 1);
    EXPECT_EQ(Showing(pictures), picture) << "still up just before 1.8 s";
    Frames(1);
  }
  EXPECT_EQ(Showing(pictures), std::vector<bool>(4, false));
  EXPECT_EQ(Showing(cameras), std::vector<bool>(4, false));
  EXPECT_FALSE(BallHeld()) << "the ball is released";
  EXPECT_TRUE(chase->enabled());
  EXPECT_TRUE(controls->enabled());
  EXPECT_FALSE(dim->activeSelf());
  EXPECT_TRUE(MConstants::isGameStart);
  EXPECT_FALSE(tutorial->activeSelf()) << "the tutorial is for level 1";
  Time::SetTimeScale(1.0f);
}

// A Retry or Next level puts an advert over the new match: the countdown waits
// behind it, so the player sees all of it once the advert is closed.
TEST_F(ReadyToGOTest, TheCountdownWaitsBehindAFullScreenAdvert) {
  MobileAds::Reset();
  Build(Mode::FREE, 1);
  auto advert = InterstitialAd::Create("unit");
  advert->LoadAd(AdRequest{});
  countdown->StartGame();
  Frames(70);  // the advert has loaded, 38 frames of the first step remain
  advert->Show();
  ASSERT_TRUE(MobileAds::panelShowing());
  // Ten seconds, longer than the whole countdown, so one that ran on behind the advert would be
  // over by now.
  Frames(600);
  const std::vector<bool> first{true, false, false, false};
  EXPECT_EQ(Showing(pictures), first);
  MobileAds::ClosePanel();
  // 70 frames before the advert and 37 after it make 107, so the first picture must still be up.
  // The single frame below is the 108th: time behind the advert counts for nothing, and none of
  // the step is lost.
  Frames(37);
  EXPECT_EQ(Showing(pictures), first);
  Frames(1);
  EXPECT_EQ(Showing(pictures), (std::vector<bool>{false, true, false, false}));
  EXPECT_FALSE(MConstants::isGameStart);
  MobileAds::Reset();
}

TEST_F(ReadyToGOTest, TheFirstMissionsTutorialHoldsTheMatchUntilItIsClosed) {
  Build(Mode::LEVEL, 1);
  EXPECT_TRUE(panel->activeSelf());
  countdown->StartGame();
  EXPECT_TRUE(tutorial->activeSelf()) << "no countdown in level mode: the tutorial at once";
  EXPECT_FALSE(MConstants::isGameStart) << "the match waits for the tutorial";
  EXPECT_FALSE(controls->enabled()) << "and the car cannot be driven";
  // Two seconds of physics steps, long enough for a running clock to show.
  Steps(100);
  EXPECT_FLOAT_EQ(timer->playingTime(), 0.0f) << "the clock stands";
  countdown->CloseTutorial();  // its button
  EXPECT_FALSE(tutorial->activeSelf());
  EXPECT_TRUE(MConstants::isGameStart);
  EXPECT_TRUE(controls->enabled());
  EXPECT_EQ(Showing(pictures), std::vector<bool>(4, false));
  EXPECT_TRUE(BallHeld()) << "level mode leaves the ball alone";
  Steps(50);
  EXPECT_NEAR(timer->playingTime(), 1.0f, 0.03f);
}

TEST_F(ReadyToGOTest, EnterEscapeAndThePadsAAndBEachCloseTheTutorial) {
  InputSystem input;
  // The input system is a local object that the runtime is given by reference, so it has to be
  // removed again before the test returns.
  Runtime::Get().AddSubsystem(input);
  const InputEvent presses[] = {
      {.type = InputEvent::Type::KeyDown, .key = KeyCode::Return},
      {.type = InputEvent::Type::KeyDown, .key = KeyCode::Escape},
      {.type = InputEvent::Type::GamepadButtonDown, .button = GamepadButton::A},
      {.type = InputEvent::Type::GamepadButtonDown, .button = GamepadButton::B},
  };
  // The pad is announced before any of its buttons is pressed.
  input.Inject({.type = InputEvent::Type::GamepadAdded});
  Build(Mode::LEVEL, 1);
  countdown->StartGame();
  for (const InputEvent& press : presses) {
    // Keys and buttons share one number in the trace, with the button in the thousands, so a
    // failure tells which press it was.
    SCOPED_TRACE(static_cast<int>(press.key) + 1000 * static_cast<int>(press.button));
    // The tutorial is reopened by hand for each press, with the start flag cleared, so every press
    // has to close it and start the match anew.
    countdown->Tutorial->SetActive(true);  // as when it opens
    MConstants::isGameStart = false;
    Frames(1);
    input.Inject(press);
    Frames(1);
    EXPECT_FALSE(tutorial->activeSelf());
    EXPECT_TRUE(MConstants::isGameStart);
    // Each press is let go before the next, so no key or button is still held when another is
    // tried.
    InputEvent release = press;
    release.type = press.type == InputEvent::Type::KeyDown ? InputEvent::Type::KeyUp : InputEvent::Type::GamepadButtonUp;
    input.Inject(release);
    Frames(1);
  }
  Runtime::Get().RemoveSubsystem(input);
}

TEST_F(ReadyToGOTest, LaterMissionsStartWithTheScene) {
  // From this level the test never calls StartGame: the single frame run by Build must have
  // started the match already.
  Build(Mode::LEVEL, 6);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(MConstants::isGameStart);
  EXPECT_TRUE(controls->enabled());
  EXPECT_FALSE(tutorial->activeSelf());
  StartClock();
  // 50 steps of 0.02 s make one second on the clock; the tolerance allows for a step either way.
  Steps(50);
  EXPECT_NEAR(timer->playingTime(), 1.0f, 0.03f);
}
}  // namespace
