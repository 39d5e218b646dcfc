// Building the match scene: every level of the level file side by side, a
// soccer level activated and its navigation mesh traced, as a match start
// does it (the level file itself is read once, at the game's start), and
// drawing one frame of it.
#include <benchmark/benchmark.h>

#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/Navigation.h"
#include "platform/render/RenderSystem.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

namespace {
void LoadStadium(benchmark::State& state, MConstants::GAME_MODES mode) {
  Runtime::Get().Reset();
  std::string error;
  if (!LoadMatchLevels(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  RegisterScenes();
  Navigation::Get();  // every load traces the active level's mesh
  MConstants::CurrentGameMode = mode;
  MConstants::CurrentLevelNumber = 3;
  for (auto _ : state) {
    SceneManager::LoadSceneNow(SceneNames::Stadium);
    benchmark::DoNotOptimize(Navigation::Get().mesh().polygonCount());
  }
  state.counters["objects"] = static_cast<double>(Runtime::Get().objects().size());
  state.counters["nav_polygons"] = Navigation::Get().mesh().polygonCount();
  Runtime::Get().Reset();
}

void BM_Scenes_LoadStadium(benchmark::State& state) { LoadStadium(state, MConstants::GAME_MODES::SOCCER_MODE); }
BENCHMARK(BM_Scenes_LoadStadium)->Unit(benchmark::kMillisecond);

// A mission's field is larger than the pitch: the same load for level 3 of level mode.
void BM_Scenes_LoadStadiumLevelMode(benchmark::State& state) { LoadStadium(state, MConstants::GAME_MODES::LEVEL); }
BENCHMARK(BM_Scenes_LoadStadiumLevelMode)->Unit(benchmark::kMillisecond);

// One drawn frame of a soccer level at 1280x720, from the chase camera behind
// the player's car at kick-off (the countdown over, the match just started),
// with the arena, its stands and the HUD.
void BM_Scenes_RenderSoccerFrame(benchmark::State& state) {
  Runtime::Get().Reset();
  RenderSystem render;
  std::string error;
  if (!render.Open(WindowDef{.title = "bench", .width = 1280, .height = 720, .vsync = false}, error) ||
      !LoadMatchLevels(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  RegisterScenes();
  Random::InitState(1);
  MConstants::ResetToInitialValues();
  MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE;
  MConstants::CurrentLevelNumber = 3;
  SetMatchAutopilot(true);  // presses START, as a player would
  SceneManager::LoadSceneNow(SceneNames::Stadium);
  for (int i = 0; i < 30 * 60 && !MConstants::isGameStart; ++i) Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
  if (!MConstants::isGameStart) state.SkipWithError("the match did not start");
  // Uploads and the driver's shader compiles happen in drawn frames, before the timed ones.
  for (int i = 0; i < 3; ++i) {
    render.DrawFrame();
    render.Finish();
  }
  for (auto _ : state) {
    render.DrawFrame();
    render.Finish();
  }
  state.counters["draw_calls"] = render.stats().drawCalls;
  state.counters["meshes_drawn"] = render.stats().meshInstances;
  SetMatchAutopilot(false);
  Runtime::Get().Reset();
}
BENCHMARK(BM_Scenes_RenderSoccerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
