// The cost of one 0.02 s game step of a match-sized scene: 7 four-wheel cars
// driving circles, a ball and a static arena (a ground mesh, four walls and
// two goal triggers). Measured through our physics layer and, for comparison,
// with the same bodies, rays and tyre work written against Bullet directly
// (DirectBullet, mirrored from the scene).
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "DirectBullet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace {

constexpr int kCars = 7;
constexpr float kArena = 60.0f;  // half size
constexpr float kCarMass = 1200.0f;
constexpr float kWheelRadius = 0.35f;
constexpr float kSuspension = 0.3f;
constexpr float kSpring = 35000.0f, kDamper = 4500.0f;
constexpr float kMotor = 300.0f, kSteer = 12.0f;
const Vector3 kCorners[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};

Vector3 CarStart(int i) { return {-30.0f + 10.0f * static_cast<float>(i), 0.55f, -10.0f + 4.0f * static_cast<float>(i % 3)}; }

// A ground grid of 20 × 20 cells, as a level's floor would be.
void GroundMesh(std::vector<Vector3>& vertices, std::vector<int>& triangles) {
  constexpr int n = 20;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      vertices.push_back({-kArena + 2 * kArena * x / n, 0.0f, -kArena + 2 * kArena * z / n});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
}

struct Wall {
  Vector3 position, size;
};
const Wall kWalls[4] = {{{0, 2, kArena}, {2 * kArena, 4, 1}},
                        {{0, 2, -kArena}, {2 * kArena, 4, 1}},
                        {{kArena, 2, 0}, {1, 4, 2 * kArena}},
                        {{-kArena, 2, 0}, {1, 4, 2 * kArena}}};
const Wall kGoals[2] = {{{0, 2, kArena - 4}, {10, 4, 4}}, {{0, 2, -kArena + 4}, {10, 4, 4}}};

// ---- through our layer ---------------------------------------------------------------

class Driver : public Component {
 public:
  void FixedUpdate() override {
    for (int i = 0; i < 4; ++i) {
      wheels[i]->motorTorque = i >= 2 ? kMotor : 0.0f;
      wheels[i]->steerAngle = i < 2 ? kSteer : 0.0f;
    }
  }
  WheelCollider* wheels[4] = {};
};

void BuildOurScene() {
  Runtime::Get().Reset();
  GameObject& ground = GameObject::Create("Ground");
  MeshColliderDef mesh;
  GroundMesh(mesh.vertices, mesh.triangles);
  ground.AddComponent<MeshCollider>(std::move(mesh));
  for (const Wall& w : kWalls) {
    GameObject& o = GameObject::Create("Wall");
    o.transform().SetPosition(w.position);
    o.AddComponent<BoxCollider>(BoxColliderDef{.size = w.size});
  }
  for (const Wall& g : kGoals) {
    GameObject& o = GameObject::Create("Goal");
    o.transform().SetPosition(g.position);
    o.AddComponent<BoxCollider>(BoxColliderDef{.size = g.size, .isTrigger = true});
  }
  GameObject& ball = GameObject::Create("Ball");
  ball.transform().SetPosition({0, 1.5f, 0});
  ball.AddComponent<SphereCollider>(SphereColliderDef{.radius = 1.5f});
  ball.AddComponent<Rigidbody>(RigidbodyDef{.mass = 5});
  for (int c = 0; c < kCars; ++c) {
    GameObject& car = GameObject::Create("Car");
    car.transform().SetPosition(CarStart(c));
    car.AddComponent<Rigidbody>(RigidbodyDef{.mass = kCarMass}).SetCenterOfMass({0, 0.1f, 0});
    car.AddComponent<BoxCollider>(BoxColliderDef{.center = {0, 0.35f, 0}, .size = {1.8f, 0.5f, 4}});
    auto& driver = car.AddComponent<Driver>();
    for (int i = 0; i < 4; ++i) {
      GameObject& w = GameObject::Create("Wheel", &car.transform());
      w.transform().SetLocalPosition(kCorners[i]);
      auto& wheel = w.AddComponent<WheelCollider>();
      wheel.radius = kWheelRadius;
      wheel.suspensionDistance = kSuspension;
      wheel.suspensionSpring = {kSpring, kDamper, 0.5f};
      driver.wheels[i] = &wheel;
    }
  }
}

void BM_PhysicsStep_OurLayer(benchmark::State& state) {
  BuildOurScene();
  for (int i = 0; i < 100; ++i) Runtime::Get().Frame(0.02);  // settle and get going
  for (auto _ : state) Runtime::Get().Frame(0.02);           // exactly one game step
  Runtime::Get().Reset();
}
BENCHMARK(BM_PhysicsStep_OurLayer)->Unit(benchmark::kMicrosecond);

// A look across the arena such as an AI car makes: every hit of a ray and of
// a sphere swept through the cars, into a buffer of the caller's, skipping
// the looker's own body and the goal triggers. Such queries allocate nothing.
void BM_PhysicsQuery_CastsNonAlloc(benchmark::State& state) {
  BuildOurScene();
  for (int i = 0; i < 50; ++i) Runtime::Get().Frame(0.02);
  const Rigidbody* self = nullptr;
  for (GameObject* o : Runtime::Get().objects())
    if (o->name == "Car") self = o->GetComponent<Rigidbody>();
  RaycastHit hits[16];
  int found = 0;
  const long long before = AllocationCount();
  for (auto _ : state) {
    found = Physics::RaycastNonAlloc({-50, 0.8f, -9}, {1, 0, 0.05f}, hits, 100, LayerMask::kAll, QueryTriggers::Ignore, self);
    found += Physics::SphereCastNonAlloc({-50, 0.8f, -9}, 0.5f, {1, 0, 0.05f}, hits, 100, LayerMask::kAll,
                                         QueryTriggers::Ignore, self);
    benchmark::DoNotOptimize(hits);
  }
  state.counters["allocations_per_query_pair"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["hits"] = found;
  Runtime::Get().Reset();
}
BENCHMARK(BM_PhysicsQuery_CastsNonAlloc)->Unit(benchmark::kMicrosecond);

// ---- with Bullet directly -------------------------------------------------------------

void BM_PhysicsStep_BulletDirect(benchmark::State& state) {
  BuildOurScene();
  for (int i = 0; i < 100; ++i) Runtime::Get().Frame(0.02);
  DirectBullet direct;  // the same scene, as it stands after settling
  Runtime::Get().Reset();
  for (auto _ : state) {
    direct.Step();
    benchmark::DoNotOptimize(direct.touching());
  }
}
BENCHMARK(BM_PhysicsStep_BulletDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

