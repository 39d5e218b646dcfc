// Navigation costs: building an arena's mesh (done when a level is activated)
// and planning a match's worth of agents in one game step.
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"

namespace {
// From the level's colliders to a mesh, as a level activation does it.
void BM_NavMeshBuild_Arena(benchmark::State& state) {
  Runtime::Get().Reset();
  for (const navgeometry::Box& box : navgeometry::ArenaBoxes(100, 60, 12)) {
    GameObject& object = GameObject::Create("arena part");
    object.transform().SetPosition(box.center);
    object.AddComponent<BoxCollider>(BoxColliderDef{.size = box.size});
  }
  for (auto _ : state) {
    Navigation::Get().Rebuild();
    benchmark::DoNotOptimize(Navigation::Get().mesh().polygonCount());
  }
  Runtime::Get().Reset();
  Navigation::Get().Clear();
}
BENCHMARK(BM_NavMeshBuild_Arena)->Unit(benchmark::kMillisecond);

// Six AI cars' agents (radius 1, speed 1, as the cars make them) chasing
// targets across the arena, each told its destination every step.
void BM_NavAgents_StepSixCars(benchmark::State& state) {
  Runtime::Get().Reset();
  Navigation& navigation = Navigation::Get();
  navigation.Build(navgeometry::Arena(100, 60, 12));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 6; ++i) {
    GameObject& car = GameObject::Create("car");
    car.transform().SetPosition({-45.0f + 3.0f * i, 0.5f, -25.0f + 10.0f * i});
    NavMeshAgent& agent = car.AddComponent<NavMeshAgent>();
    agent.radius = 1;
    agent.speed = 1;
    agent.height = 1;
    agent.avoidancePriority = 99;
    agents.push_back(&agent);
  }
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    for (size_t i = 0; i < agents.size(); ++i) {
      Transform& car = agents[i]->transform();
      car.SetPosition(car.position() + agents[i]->desiredVelocity() * 0.4f);  // about 20 m/s
      agents[i]->SetDestination({40.0f * std::cos(t + i), 0, 25.0f * std::sin(t + i)});
    }
    navigation.Simulate(0.02f);
  }
  Runtime::Get().Reset();
  navigation.Clear();
}
BENCHMARK(BM_NavAgents_StepSixCars)->Unit(benchmark::kMicrosecond);
}  // namespace
