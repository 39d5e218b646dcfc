// The cost of animating walking figures: a frame of many animators posing
// their body parts (the largest level holds about a dozen walking enemies).
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"
#include "scenes/WalkingFigure.h"

namespace {
void BM_Anim_Frame100WalkingFigures(benchmark::State& state) {
  Runtime& rt = Runtime::Get();
  rt.Reset();
  const Prefab& figure = Prefab::Register("BenchFigure", [](GameObject& root) { BuildWalkingFigure(root); });
  for (int i = 0; i < 100; ++i) Instantiate(figure, {i * 2.0f, 0, 0});
  rt.Frame(Runtime::kHeadlessFrameSeconds);
  for (auto _ : state) rt.Frame(Runtime::kHeadlessFrameSeconds);
  rt.Reset();
}
BENCHMARK(BM_Anim_Frame100WalkingFigures)->Unit(benchmark::kMicrosecond);
}  // namespace
