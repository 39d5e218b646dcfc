// The player's car in steady driving: the cost of one game step (the car's
// own work, its four wheels and the body in the physics world), and the
// allocations a step makes, which must be none. The driving table road-tests
// each car of the garage and prints its figures.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "AllocationCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/CarController.h"
#include "scenes/PlayerCars.h"
#include "platform/vehicle/DrivingTrials.h"

namespace {
void BM_Vehicle_CarStep(benchmark::State& state) {
  Runtime::Get().Reset();
  for (int x = -2; x <= 2; ++x)
    for (int z = -2; z <= 2; ++z) {
      GameObject& tile = GameObject::Create("Road");
      tile.transform().SetPosition({80.0f * x, -0.5f, 80.0f * z});
      tile.AddComponent<BoxCollider>(BoxColliderDef{.size = {80, 1, 80}});
    }
  GameObject& car = Instantiate(*PlayerCarPrefabs()[1], {0, 0.3f, 0});
  CarController& controller = *car.GetComponent<CarController>();
  controller.gasInput = 0.4f;
  controller.steerInput = 0.6f;  // circles: every aid and the tyres at work
  controller.NoS = 100.0f;
  for (int i = 0; i < 200; ++i) Runtime::Get().Frame(0.02);

  const long long before = AllocationCount();
  for (auto _ : state) Runtime::Get().Frame(0.02);  // one game step per frame
  state.counters["allocations_per_step"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["speed"] = controller.speed();
  Runtime::Get().Reset();
}
BENCHMARK(BM_Vehicle_CarStep)->Unit(benchmark::kMicrosecond);

// The driving table of the garage's cars under the fun preset, printed once;
// the time is that of road-testing all five.
void BM_Vehicle_DrivingTable(benchmark::State& state) {
  for (auto _ : state) {
    std::printf("%s\n", FiguresHeading().c_str());
    for (const Prefab* car : PlayerCarPrefabs()) {
      std::printf("%s\n", FormatFigures(car->name(), MeasureCar(*car)).c_str());
      std::fflush(stdout);
    }
  }
}
BENCHMARK(BM_Vehicle_DrivingTable)->Unit(benchmark::kSecond)->Iterations(1);
}  // namespace
