// The runtime's own cost: a frame of many scheduled components.
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace {
class Spinner : public Component {
 public:
  void FixedUpdate() override { angle += 1.0f; }
  void Update() override { transform().SetLocalEulerAngles({0, angle, 0}); }
  float angle = 0;
};

void BM_Core_Frame10000Objects(benchmark::State& state) {
  Runtime& rt = Runtime::Get();
  rt.Reset();
  for (int i = 0; i < 10000; ++i) GameObject::Create("spinner").AddComponent<Spinner>();
  rt.Frame(0.02);
  for (auto _ : state) rt.Frame(0.02);  // one game step and one update each
  rt.Reset();
}
BENCHMARK(BM_Core_Frame10000Objects)->Unit(benchmark::kMicrosecond);
}  // namespace
