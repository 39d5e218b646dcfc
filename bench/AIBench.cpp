// Six AI cars and the player's car in a walled arena: the cost of one game
// step with everything the AI does (its four wheels, six obstacle rays, path
// agent and driving model, and the frame's wheel, gear, lean and smoke work),
// the player's car driven by the built-in driver, and the allocations a step
// makes. It leaves the process as it found it.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "AllocationCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/CarAutopilot.h"
#include "platform/vehicle/CarController.h"
#include "scenes/AICars.h"
#include "scenes/GameLayers.h"
#include "scenes/PlayerCars.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"
#include "vehicles/TavikWaypointsContainer.h"

namespace {
// Setting up the game's layers changes the whole process: the layer names,
// which layers meet and which the navigation mesh leaves out. The benchmark
// puts them back as it found them, and leaves the random generator as a fresh
// process has it, so that the benchmarks after it run as they would alone.
class GameLayersWhileInScope {
 public:
  GameLayersWhileInScope() : dynamicLayers_(Navigation::Get().dynamicLayers()) {
    for (int a = 0; a < kLayers; ++a) {
      names_[a] = LayerMask::LayerToName(a);
      for (int b = 0; b < kLayers; ++b) ignored_[a][b] = Physics::GetIgnoreLayerCollision(a, b);
    }
    SetUpGameLayers();
  }
  ~GameLayersWhileInScope() {
    for (int a = 0; a < kLayers; ++a) {
      LayerMask::SetLayerName(a, names_[a]);
      for (int b = 0; b < kLayers; ++b) Physics::IgnoreLayerCollision(a, b, ignored_[a][b]);
    }
    Navigation::Get().SetDynamicLayers(dynamicLayers_);
    Random::InitState(Random::kInitialSeed);
  }
  GameLayersWhileInScope(const GameLayersWhileInScope&) = delete;
  GameLayersWhileInScope& operator=(const GameLayersWhileInScope&) = delete;

 private:
  static constexpr int kLayers = 32;
  std::array<std::string, kLayers> names_;
  bool ignored_[kLayers][kLayers] = {};
  int dynamicLayers_;
};

GameObject& Solid(Vector3 position, Vector3 size) {
  GameObject& o = GameObject::Create("Solid");
  o.SetLayer(Layers::GroundLayer);
  o.transform().SetPosition(position);
  o.AddComponent<BoxCollider>(BoxColliderDef{.size = size});
  return o;
}

void BM_AI_GameStep(benchmark::State& state) {
  Runtime::Get().Reset();
  Random::InitState(1);
  const GameLayersWhileInScope layers;
  Solid({0, -0.5f, 0}, {160, 1, 160});
  for (float s : {-1.0f, 1.0f}) {
    Solid({0, 1.5f, 80 * s}, {162, 3, 1});
    Solid({80 * s, 1.5f, 0}, {1, 3, 162});
  }
  Solid({-20, 0.75f, -25}, {1.5f, 1.5f, 1.5f});
  Navigation::Get().Rebuild();

  GameObject& player = Instantiate(*PlayerCarPrefabs()[1], {0, 0.3f, -45}, Quaternion::Euler(0, 90, 0));
  player.GetComponent<CarController>()->canControl = true;
  GameObject::Create("Autopilot").AddComponent<CarAutopilot>().radius = 55.0f;
  GameObject& target = GameObject::Create("PlayerTarget", &player.transform());
  target.tag = Tags::PlayerTarget;

  GameObject& loopObject = GameObject::Create("Waypoints");
  TavikWaypointsContainer& loop = loopObject.AddComponent<TavikWaypointsContainer>();
  for (Vector3 p : {Vector3{60, 0, 55}, Vector3{-45, 0, 55}, Vector3{-45, 0, -55}, Vector3{60, 0, -55}}) {
    GameObject& w = GameObject::Create("Waypoint", &loopObject.transform());
    w.transform().SetPosition(p);
    loop.waypoints.push_back(w);
  }
  for (int i = 0; i < 6; ++i) {
    const Vector3 at{-50.0f + 20.0f * i, 0.1f, i % 2 ? 30.0f : -10.0f};
    GameObject& car = Instantiate(AICarPrefab(i < 4 ? AICarKind::Opponent : AICarKind::TeamMate), at,
                                  Quaternion::Euler(0, 45.0f * i, 0));
    TavikSmartAICar& ai = *car.GetComponent<TavikSmartAICar>();
    ai.waypointsContainer = loop;
    ai.FollowPlayer = i % 2 == 1;  // half chase the player's car, half drive the loop
  }
  for (int i = 0; i < 300; ++i) Runtime::Get().Frame(0.02);  // under way

  const long long before = AllocationCount();
  for (auto _ : state) Runtime::Get().Frame(0.02);  // one game step per frame
  state.counters["allocations_per_step"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  Runtime::Get().Reset();
  Navigation::Get().Clear();
}
BENCHMARK(BM_AI_GameStep)->Unit(benchmark::kMicrosecond);
}  // namespace
