// The game's real case: seven of the player's cars (the garage prefabs, their
// wheels driven as their car controllers drive them) and the ball in the arena
// with its box floor and walls, once driving apart in circles of their own and
// once piled against each other and the ball. A physics step measured through
// our layer and through Bullet directly on a mirror of the same scene
// (DirectBullet), both with the same filtering, settings, ray test and inputs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "DirectBullet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/CarController.h"
#include "scenes/PlayerCars.h"

namespace {

constexpr int kCars = 7;
constexpr float kHalfSize = 80.0f;  // the arena's floor, centre to wall
constexpr float kWallHeight = 3.0f;
constexpr int kSettleSteps = 150;

enum class Formation { Apart, Piled };

void StaticBox(Vector3 position, Vector3 size) {
  GameObject& o = GameObject::Create("Block");
  o.transform().SetPosition(position);
  o.AddComponent<BoxCollider>(BoxColliderDef{.size = size});
}

// The arena, the ball and the cars, settled and on their way.
void BuildArena(Formation formation) {
  Runtime::Get().Reset();
  StaticBox({0, -0.5f, 0}, {2 * kHalfSize, 1, 2 * kHalfSize});
  const float length = 2 * kHalfSize + 2;
  StaticBox({0, kWallHeight / 2, kHalfSize}, {length, kWallHeight, 1});
  StaticBox({0, kWallHeight / 2, -kHalfSize}, {length, kWallHeight, 1});
  StaticBox({kHalfSize, kWallHeight / 2, 0}, {1, kWallHeight, length});
  StaticBox({-kHalfSize, kWallHeight / 2, 0}, {1, kWallHeight, length});
  GameObject& ball = GameObject::Create("RocketBall");
  ball.transform().SetPosition({0, 1.2f, 0});
  ball.AddComponent<SphereCollider>(SphereColliderDef{.radius = 1.2f});
  ball.AddComponent<Rigidbody>(RigidbodyDef{.mass = 20.0f, .drag = 0.1f, .angularDrag = 0.3f});

  for (int i = 0; i < kCars; ++i) {
    const float angle = 360.0f * static_cast<float>(i) / kCars;
    const Quaternion around = Quaternion::Euler(0, angle, 0);
    // Apart: each on a circle of its own, 45 m out; piled: nose to the ball from 6 m.
    const float radius = formation == Formation::Apart ? 45.0f : 6.0f;
    const Vector3 place = around * Vector3::forward() * radius + Vector3{0, 0.3f, 0};
    const Quaternion heading = formation == Formation::Apart ? around * Quaternion::Euler(0, 90, 0)
                                                             : around * Quaternion::Euler(0, 180, 0);
    GameObject& car = Instantiate(*PlayerCarPrefabs()[static_cast<size_t>(i) % PlayerCarPrefabs().size()], place, heading);
    CarController& controller = *car.GetComponent<CarController>();
    controller.gasInput = formation == Formation::Apart ? 0.5f : 1.0f;
    controller.steerInput = formation == Formation::Apart ? 0.5f : 0.0f;
  }
  for (int i = 0; i < kSettleSteps; ++i) Runtime::Get().Frame(0.02);
}

// At the end of a window: the closest two cars, centre to centre, and the
// ball's distance to the nearest car, to show the formation held.
void Spacing(benchmark::State& state) {
  std::vector<Vector3> cars;
  Vector3 ball;
  for (GameObject* o : Runtime::Get().objects()) {
    if (o->GetComponent<CarController>()) cars.push_back(o->transform().position());
    if (o->name == "RocketBall") ball = o->transform().position();
  }
  float closest = 1e9f, toBall = 1e9f;
  for (size_t i = 0; i < cars.size(); ++i) {
    toBall = std::min(toBall, Vector3::Distance(cars[i], ball));
    for (size_t j = i + 1; j < cars.size(); ++j) closest = std::min(closest, Vector3::Distance(cars[i], cars[j]));
  }
  state.counters["closest_cars_m"] = closest;
  state.counters["ball_to_car_m"] = toBall;
}

// Every few seconds of game time the scene is built afresh (off the clock),
// so the cars stay in their formation however long the benchmark runs.
constexpr int kWindowSteps = 250;

// The cars' controllers drive one window on our layer, off the clock: what
// they set on every wheel, step by step, is then handed to both sides, whose
// controllers stay off. Both step the same bodies with the same inputs, and
// only the physics step is timed.
using Inputs = std::vector<std::vector<DirectBullet::WheelInput>>;

Inputs RecordInputs(Formation formation) {
  BuildArena(formation);
  Inputs inputs(kWindowSteps);
  for (auto& step : inputs) {
    Runtime::Get().Frame(0.02);
    for (const WheelCollider* w : DirectBullet::SceneWheels())
      step.push_back({w->motorTorque, w->brakeTorque, w->steerAngle});
  }
  return inputs;
}

// The arena as it was when the recording began, its controllers switched off.
void BuildUndriven(Formation formation) {
  BuildArena(formation);
  for (CarController* c : GameObject::FindObjectsOfType<CarController>()) c->SetEnabled(false);
}

void Apply(const std::vector<DirectBullet::WheelInput>& inputs, const std::vector<WheelCollider*>& wheels) {
  for (size_t i = 0; i < wheels.size() && i < inputs.size(); ++i) {
    wheels[i]->motorTorque = inputs[i].motorTorque;
    wheels[i]->brakeTorque = inputs[i].brakeTorque;
    wheels[i]->steerAngle = inputs[i].steerAngle;
  }
}

void OurLayer(benchmark::State& state, Formation formation) {
  const Inputs inputs = RecordInputs(formation);
  BuildUndriven(formation);
  std::vector<WheelCollider*> wheels = DirectBullet::SceneWheels();
  int steps = 0;
  for (auto _ : state) {
    if (steps == kWindowSteps) {
      state.PauseTiming();
      Spacing(state);
      BuildUndriven(formation);
      wheels = DirectBullet::SceneWheels();
      steps = 0;
      state.ResumeTiming();
    }
    Apply(inputs[static_cast<size_t>(steps++)], wheels);
    PhysicsWorld::Get().Simulate(0.02f);  // exactly one physics step
  }
  Runtime::Get().Reset();
}

void BulletDirect(benchmark::State& state, Formation formation) {
  const Inputs inputs = RecordInputs(formation);
  auto mirror = [formation] {
    BuildUndriven(formation);
    auto direct = std::make_unique<DirectBullet>();
    Runtime::Get().Reset();
    return direct;
  };
  std::unique_ptr<DirectBullet> direct = mirror();
  int steps = 0;
  for (auto _ : state) {
    if (steps == kWindowSteps) {
      state.PauseTiming();
      state.counters["contacts"] = direct->touching();
      direct = mirror();
      steps = 0;
      state.ResumeTiming();
    }
    direct->SetWheelInputs(inputs[static_cast<size_t>(steps++)]);
    direct->Step();
    benchmark::DoNotOptimize(direct->touching());
  }
}

void BM_PhysicsArena_OurLayerApart(benchmark::State& state) { OurLayer(state, Formation::Apart); }
void BM_PhysicsArena_BulletDirectApart(benchmark::State& state) { BulletDirect(state, Formation::Apart); }
void BM_PhysicsArena_OurLayerPiled(benchmark::State& state) { OurLayer(state, Formation::Piled); }
void BM_PhysicsArena_BulletDirectPiled(benchmark::State& state) { BulletDirect(state, Formation::Piled); }
BENCHMARK(BM_PhysicsArena_OurLayerApart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsArena_BulletDirectApart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsArena_OurLayerPiled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsArena_BulletDirectPiled)->Unit(benchmark::kMicrosecond);

}  // namespace
