// The skid-mark rebuild: a full ring of 1024 sections in four interleaved
// streaks (four sliding wheels) turned into one mesh, as happens every frame
// while wheels slide. The rebuild reuses its arrays, so it allocates nothing.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Mesh.h"
#include "presentation/TavikSkidmarks.h"

namespace {
void BM_Skidmarks_Rebuild(benchmark::State& state) {
  Runtime::Get().Reset();
  TavikSkidmarks& marks = GameObject::Create("Skidmarks").AddComponent<TavikSkidmarks>();
  int last[4] = {-1, -1, -1, -1};
  for (int i = 0; i < marks.maxMarks; ++i) {
    const int wheel = i % 4;
    last[wheel] = marks.AddSkidMark({wheel * 1.5f, 0, 0.3f * (i / 4)}, Vector3::up(), 0.6f, last[wheel]);
  }
  marks.RebuildMesh();  // the first rebuild sizes the mesh's arrays
  const long long before = AllocationCount();
  for (auto _ : state) {
    marks.RebuildMesh();
    benchmark::DoNotOptimize(marks.mesh().vertices().data());
  }
  state.counters["quads"] = marks.mesh().vertexCount() / 4;
  state.counters["allocs_per_rebuild"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  Runtime::Get().Reset();
}
BENCHMARK(BM_Skidmarks_Rebuild)->Unit(benchmark::kMicrosecond);
}  // namespace
