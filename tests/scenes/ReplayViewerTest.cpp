// The replay viewer over a recorded soccer match that ends in a goal: its
// speeds and pause take the recorded frames at their pace, its jumps land
// before the goal from either side, and Escape runs the rest undrawn to the
// results, which stand as the recorded match's did. The graph of the match
// on the results screen marks the goal.
#include "scenes/ReplayViewer.h"

#include <gtest/gtest.h>

#include "ReplayFixture.h"
#include "match/HudMenuManager.h"
#include "match/MatchGraph.h"
#include "match/MatchRecorder.h"
#include "match/MatchSummary.h"
#include "platform/core/SceneManager.h"
#include "platform/files/DataFolder.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/MobileAds.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

namespace {
class ReplayViewerTest : public ReplayFixture {
 protected:
  static InputEvent Key(KeyCode key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    return e;
  }
};

TEST_F(ReplayViewerTest, PlaysAtItsSpeedsJumpsToTheGoalAndEndsAtTheResults) {
  // The autopilot scores in the first soccer level with the magnet ball.
  MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE;
  MConstants::CurrentLevelNumber = 1;
  MConstants::MagnetMode = MConstants::SOCCER_MODE::MAGNET;
  RegisterScenes();
  SetMatchAutopilot(true);
  CreateSurvivingServices();
  MatchRecorder::Arm(input);
  ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
  RunGameSeconds(90, [] {
    MatchRecorder::AfterFrame();
    return HudMenuManager::instance && HudMenuManager::instance->isResultsShown();
  });
  ASSERT_TRUE(MatchRecorder::lastMatch());
  const ReplayRecord record = *MatchRecorder::lastMatch();
  std::string error;
  std::optional<ReplayPlayback> playback = ReplayPlayback::From(record, error);
  ASSERT_TRUE(playback) << error;
  ASSERT_FALSE(playback->marks().empty()) << "the match has a goal to jump to";
  const size_t goal = playback->marks().front().frame;
  const std::string recorded = playback->recordedSummary();
  MatchRecorder::Disarm();

  ReplayViewer viewer(std::move(*playback), input);
  viewer.Start();
  auto playedAfter = [&](int displayFrames) {
    for (int i = 0; i < displayFrames; ++i) EXPECT_TRUE(viewer.DisplayFrame(Runtime::kHeadlessFrameSeconds));
  };
  size_t before = 0;
  auto advanced = [&] {
    const size_t now = HudMenuManager::instance ? static_cast<size_t>(Time::frameCount()) : 0;
    const size_t step = now - before;
    before = now;
    return step;
  };
  advanced();
  struct Case {
    KeyCode key;
    size_t frames;  // recorded frames run by 60 displayed frames of 1/60 s
  } cases[] = {{KeyCode::Alpha2, 60}, {KeyCode::Alpha4, 240}, {KeyCode::Alpha1, 30}, {KeyCode::Space, 0},
               {KeyCode::Space, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(KeyName(c.key));
    viewer.OnDeviceEvent(Key(c.key));
    playedAfter(60);
    EXPECT_NEAR(static_cast<double>(advanced()), static_cast<double>(c.frames), 1.0);
  }
  EXPECT_TRUE(DataFolder::readOnly()) << "nothing the replay does is saved";

  // Forward to 3 s before the goal, then back to it from after it.
  viewer.OnDeviceEvent(Key(KeyCode::Alpha2));
  viewer.OnDeviceEvent(Key(KeyCode::N));
  const int landed = Time::frameCount();
  EXPECT_LT(static_cast<size_t>(landed), goal);
  EXPECT_GT(static_cast<size_t>(landed), goal - 200);
  EXPECT_EQ(HudMenuManager::instance->playerScore, 0);
  playedAfter(240);
  EXPECT_EQ(HudMenuManager::instance->playerScore, 1) << "the goal is scored again";
  viewer.OnDeviceEvent(Key(KeyCode::B));
  EXPECT_EQ(Time::frameCount(), landed) << "the jump back lands where the jump forward did";

  viewer.OnDeviceEvent(Key(KeyCode::C));
  EXPECT_TRUE(viewer.orbiting());
  viewer.OnDeviceEvent(Key(KeyCode::Escape));
  EXPECT_FALSE(viewer.DisplayFrame(Runtime::kHeadlessFrameSeconds));
  ASSERT_TRUE(HudMenuManager::instance->isResultsShown());
  EXPECT_EQ(MatchSummary::WithoutWallTime(MatchSummary::Json(Time::frameCount(), 0)), recorded);

  // The results screen's graph: a column per slice of the match, the goal marked.
  const MatchGraph* graph = nullptr;
  for (GameObject* o : Runtime::Get().objects())
    if (const MatchGraph* g = o->GetComponent<MatchGraph>(); g && o->activeInHierarchy()) graph = g;
  ASSERT_NE(graph, nullptr);
  int goals = 0, bars = 0;
  for (const Transform* child : graph->plot->transform().children()) {
    goals += child->gameObject().name == "Goal";
    bars += child->gameObject().name == "Speed";
  }
  EXPECT_EQ(goals, 1);
  EXPECT_EQ(bars, MatchGraph::kColumns);
}
}  // namespace
