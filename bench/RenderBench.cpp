// The renderer's frame cost, drawn offscreen at 1280x720 and timed up to the
// end of the GPU's work (glFinish), so software rendering (llvmpipe) is
// measured in full: 2,000 boxes and 500 particles, and a frame of a soccer
// match (the Stadium, seven cars, the ball, the HUD, smoke and the cars' and
// the ball's shadows).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/Navigation.h"
#include "presentation/WeatherEffcetManager.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"


namespace {
// Weather draws (WeatherEffcetManager::ApplyWeather) of a clear and a rainy day.
constexpr int kClearDraw = 0;
constexpr int kRainDraw = 19;

void BuildBoxField() {
  auto sky = std::make_shared<Material>();
  RenderSettings::skybox = sky;
  std::shared_ptr<Material> materials[4];
  const Color colours[] = {{0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.6f, 0.9f, 1}, {0.9f, 0.8f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 1}};
  for (int i = 0; i < 4; ++i) {
    materials[i] = std::make_shared<Material>();
    materials[i]->color = colours[i];
  }
  auto cube = Mesh::Primitive(PrimitiveType::Cube);
  GameObject& ground = GameObject::Create("Ground");
  ground.transform().SetLocalScale({200, 1, 200});
  ground.transform().SetPosition({0, -0.5f, 60});
  ground.AddComponent<MeshFilter>(cube);
  ground.AddComponent<MeshRenderer>(materials[3]);
  // 40 x 50 boxes on a grid in front of the camera, most of them in view.
  for (int i = 0; i < 2000; ++i) {
    GameObject& box = GameObject::Create("Box");
    box.transform().SetPosition({-40.0f + 2.0f * (i % 40), 0.5f, 5.0f + 2.0f * (i / 40)});
    box.transform().SetEulerAngles({0, 7.0f * i, 0});
    box.AddComponent<MeshFilter>(cube);
    box.AddComponent<MeshRenderer>(materials[i % 3]);
  }
  for (int i = 0; i < 5; ++i) {
    GameObject& smoke = GameObject::Create("Smoke");
    smoke.transform().SetPosition({-20.0f + 10.0f * i, 1, 15});
    ParticleEmitter& e = smoke.AddComponent<ParticleEmitter>();
    e.emitting = false;
    e.startLifetime = 1000;  // the 100 particles of each stay for the whole run
    e.maxParticles = 100;
    e.startColor = {0.8f, 0.8f, 0.8f, 0.6f};
    e.spreadAngle = 30;
    e.Emit(100);
    e.Simulate(1.0f);  // spread out into a plume
  }
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();
  GameObject& camera = GameObject::Create("Camera");
  camera.transform().SetPosition({0, 12, -12});
  camera.transform().LookAt({0, 0, 30});
  camera.AddComponent<Camera>();
}

/// Opens the 1280x720 offscreen window the benchmarks draw into; without one the benchmark is skipped.
bool OpenWindow(RenderSystem& render, benchmark::State& state) {
  std::string error;
  if (render.Open(WindowDef{.title = "bench", .width = 1280, .height = 720, .vsync = false}, error)) return true;
  state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
  return false;
}

void BM_RenderFrame_2000Boxes(benchmark::State& state) {
  Runtime::Get().Reset();
  RenderSystem render;
  if (!OpenWindow(render, state)) return;
  BuildBoxField();
  // Uploads, buffer growth and the driver's shader compiles happen here, not in the timed frames.
  for (int i = 0; i < 3; ++i) {
    render.DrawFrame();
    render.Finish();
  }
  const long long before = AllocationCount();
  for (auto _ : state) {
    render.DrawFrame();
    render.Finish();
  }
  // The whole process's allocations, the GL driver's included: llvmpipe
  // allocates inside the instanced draws, about one allocation per box drawn
  // (a debugger puts every one of them below the driver calls of DrawMeshes).
  // The game's own frame allocates nothing.
  state.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["draw_calls"] = render.stats().drawCalls;
  state.counters["meshes_drawn"] = render.stats().meshInstances;
  state.counters["particles"] = render.stats().particles;
  Runtime::Get().Reset();
  RenderSettings::skybox.reset();
}
BENCHMARK(BM_RenderFrame_2000Boxes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Soccer level 13: the player's car and six AI cars on the wooden pitch,
// driven by the autopilot and the AI. The match runs one frame between timed
// draws, so cars, smoke and shadows move as in play.
void BM_RenderFrame_SoccerMatch(benchmark::State& state) {
  Runtime::Get().Reset();
  RenderSystem render;
  if (!OpenWindow(render, state)) return;
  std::string error;
  if (!LoadMatchLevels(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  RegisterScenes();
  // Seeded, so that every run plays (and draws) the same match.
  Random::InitState(1);
  MConstants::ResetToInitialValues();
  MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE;
  MConstants::CurrentLevelNumber = 13;
  SetMatchAutopilot(true);
  SceneManager::LoadSceneNow(SceneNames::Stadium);
  // Past the countdown (its dimmed screen and its cameras), into two seconds
  // of open play.
  int openPlayFrames = 0;
  for (int i = 0; i < 30 * 60 && openPlayFrames < 2 * 60; ++i) {
    Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
    // Once the match has drawn its own weather, the variant's in its place:
    // a clear day, or rain, the heaviest to draw.
    if (i == 0)
      if (auto* weather = GameObject::FindObjectOfType<WeatherEffcetManager>())
        weather->ApplyWeather(state.range(0) == 1 ? kRainDraw : kClearDraw);
    // Each drawn to its end: without a pass that reads an earlier one (the
    // shadow map), software drivers would queue these frames' work and the
    // first timed frame would pay for all of them.
    if (i % 10 == 0) {
      render.DrawFrame();
      render.Finish();
    }
    if (MConstants::isGameStart) ++openPlayFrames;
  }
  // A skipped benchmark does not enter its loop; the teardown below still runs.
  if (!MConstants::isGameStart) state.SkipWithError("the match did not start");
  double drawCalls = 0, meshes = 0, particles = 0;
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    state.PauseTiming();
    Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    render.DrawFrame();
    render.Finish();
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    drawCalls += render.stats().drawCalls;
    meshes += render.stats().meshInstances;
    particles += render.stats().particles;
  }
  // Averages over the timed frames, which show the cars from every side, and
  // the frame times' median and 95th percentile (the frame-rate goal's figure).
  state.counters["draw_calls"] = benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
  state.counters["meshes_drawn"] = benchmark::Counter(meshes, benchmark::Counter::kAvgIterations);
  state.counters["particles"] = benchmark::Counter(particles, benchmark::Counter::kAvgIterations);
  if (!frameMs.empty()) {
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["frame_p50_ms"] = frameMs[frameMs.size() / 2];
    state.counters["frame_p95_ms"] = frameMs[frameMs.size() * 95 / 100];
  }
  Runtime::Get().Reset();
  Navigation::Get().Clear();
  SetMatchAutopilot(false);
  MConstants::ResetToInitialValues();
  RenderSettings::skybox.reset();
}
// A fixed number of frames, so that every run times the same five seconds of
// play (the same seed plays the same match) and runs compare.
// Argument 0: a clear day; 1: rain.
BENCHMARK(BM_RenderFrame_SoccerMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
}  // namespace
