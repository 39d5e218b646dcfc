// BM_Hud_Frame: one frame of the match HUD as the match scene builds it, with
// every widget shown at once (status column, gauges and buttons, hint labels,
// goal banner, countdown pictures, mission panel and tutorial): the HUD's
// gauges and firing, a clock step, a score refresh, and the layout and quads
// of the HUD canvas. A steady frame makes no allocation.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include "match/HudMenuManager.h"
#include "match/ReadyToGO.h"
#include "match/Timer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

namespace {
void ShowAll(Transform& node) {
  node.gameObject().SetActive(true);
  for (Transform* child : node.children()) ShowAll(*child);
}

void BM_Hud_Frame(benchmark::State& state) {
  Runtime& rt = Runtime::Get();
  rt.Reset();
  MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE;
  MConstants::CurrentLevelNumber = 3;
  RegisterScenes();
  SceneManager::LoadSceneNow(SceneNames::Stadium);
  rt.Frame(Runtime::kHeadlessFrameSeconds);
  GameObject& hudObject = *GameObject::Find("HUD");
  Canvas& canvas = *hudObject.GetComponent<Canvas>();
  HudMenuManager& hud = *hudObject.GetComponent<HudMenuManager>();
  Timer& timer = *hudObject.GetComponent<Timer>();
  ShowAll(canvas.transform());
  hud.showMessage("Collect missile packs to fire at the rival cars");
  MConstants::isGameStart = true;
  hud.onDownFire();  // fire held: the gauge and the cadence are tested every frame

  ScreenBatch batch;
  long frame = 0;
  auto step = [&] {
    ++frame;
    hud.Update();
    timer.FixedUpdate();
    hud.playerScore = static_cast<int>(frame / 30 % 10);
    hud.refreshGoalScore();
    batch.Clear();
    canvas.Layout(1280, 720);
    canvas.DrawOverlay(batch);
  };
  for (int i = 0; i < 120; ++i) step();  // the atlas, the text layouts and every clock text once
  const long long before = AllocationCount();
  for (auto _ : state) step();
  state.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["quads"] = static_cast<double>(batch.vertices().size()) / 6;
  rt.Reset();
  MConstants::ResetToInitialValues();
}
BENCHMARK(BM_Hud_Frame)->Unit(benchmark::kMicrosecond);
}  // namespace
