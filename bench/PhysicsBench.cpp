// The cost of one 0.02 s game step of a match-sized scene: 7 four-wheel cars
// driving circles, a ball and a static arena (a ground mesh, four walls and
// two goal triggers). Measured through our physics layer and, for comparison,
// with the same bodies, rays and tyre work written against Bullet directly.
// This file alone outside src/platform/physics includes Bullet, to measure it.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletConvert.h"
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
// The wheel collider's default tyres.
constexpr WheelFrictionCurve kForwardGrip{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
constexpr WheelFrictionCurve kSidewaysGrip{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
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

// ---- with Bullet directly -------------------------------------------------------------

struct DirectWheel {
  btVector3 local;  // suspension top in the body's frame
  float spin = 0;
};

struct DirectCar {
  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<btBoxShape> box;
  std::unique_ptr<btRigidBody> body;
  DirectWheel wheels[4];
};

class IgnoreBody final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  IgnoreBody(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), self_(self) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    return o != self_ && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }

 private:
  const btCollisionObject* self_;
};

struct DirectScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<float> vertices;
  std::vector<int> triangles;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::unique_ptr<btRigidBody> ball;
  std::vector<DirectCar> cars;
  int touching = 0;

  DirectScene() {
    world.setGravity({0, -9.81f, 0});
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    std::vector<Vector3> v;
    GroundMesh(v, triangles);
    for (const Vector3& p : v) vertices.insert(vertices.end(), {p.x, p.y, p.z});
    meshArray = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(triangles.size() / 3), triangles.data(),
                                                             3 * sizeof(int), static_cast<int>(v.size()),
                                                             vertices.data(), 3 * sizeof(float));
    AddStatic(std::make_unique<btBvhTriangleMeshShape>(meshArray.get(), true), {}, 0);
    for (const Wall& w : kWalls) AddStatic(std::make_unique<btBoxShape>(ToBullet(w.size * 0.5f)), w.position, 0);
    for (const Wall& g : kGoals)
      AddStatic(std::make_unique<btBoxShape>(ToBullet(g.size * 0.5f)), g.position, btCollisionObject::CF_NO_CONTACT_RESPONSE);

    shapes.push_back(std::make_unique<btSphereShape>(1.5f));
    btVector3 inertia;
    shapes.back()->calculateLocalInertia(5, inertia);
    ball = std::make_unique<btRigidBody>(5, nullptr, shapes.back().get(), inertia);
    ball->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, 1.5f, 0}));
    world.addRigidBody(ball.get());

    cars.resize(kCars);
    for (int c = 0; c < kCars; ++c) {
      DirectCar& car = cars[static_cast<size_t>(c)];
      car.box = std::make_unique<btBoxShape>(btVector3(0.9f, 0.25f, 2.0f));
      car.shape = std::make_unique<btCompoundShape>(false);
      car.shape->addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0.25f, 0}), car.box.get());
      car.shape->calculateLocalInertia(kCarMass, inertia);
      car.body = std::make_unique<btRigidBody>(kCarMass, nullptr, car.shape.get(), inertia);
      car.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(CarStart(c)) + btVector3(0, 0.1f, 0)));
      car.body->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(car.body.get());
      for (int i = 0; i < 4; ++i) car.wheels[i].local = ToBullet(kCorners[i]) - btVector3(0, 0.1f, 0);
    }
  }

  void AddStatic(std::unique_ptr<btCollisionShape> shape, Vector3 position, int flags) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
    o->setCollisionFlags(o->getCollisionFlags() | flags);
    world.addCollisionObject(o.get());
    shapes.push_back(std::move(shape));
    statics.push_back(std::move(o));
  }

  // The same suspension and tyre work as our wheel collider, written plainly.
  void Wheel(DirectCar& car, DirectWheel& w, int index, float h) {
    btRigidBody& rb = *car.body;
    const btTransform& pose = rb.getWorldTransform();
    const btVector3 top = pose * w.local;
    const btVector3 up = pose.getBasis().getColumn(1);
    IgnoreBody ray(top, top - up * (kSuspension + kWheelRadius), &rb);
    world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    const float inertia = 0.5f * 20.0f * kWheelRadius * kWheelRadius;
    float spin = w.spin + ((index >= 2 ? kMotor : 0.0f) - 0.25f * w.spin) / inertia * h;
    if (!ray.hasHit()) {
      w.spin = spin;
      return;
    }
    const float distance = ray.m_closestHitFraction * (kSuspension + kWheelRadius);
    const float travel = std::clamp(distance - kWheelRadius, 0.0f, kSuspension);
    const btVector3 contact = ray.m_hitPointWorld;
    const btVector3 velocity = rb.getVelocityInLocalPoint(contact - rb.getCenterOfMassPosition());
    const btVector3 n = ray.m_hitNormalWorld;
    const float share = kCarMass * 9.81f / 4;
    const float closing = -velocity.dot(n) / std::max(up.dot(n), 0.2f);
    const float load = std::max(0.0f, share + kSpring * (0.5f * kSuspension - travel) + kDamper * closing);
    const float steer = index < 2 ? kSteer * 3.14159265f / 180 : 0.0f;
    btVector3 forward = pose.getBasis() * btVector3(std::sin(steer), 0, std::cos(steer));
    forward = (forward - n * forward.dot(n)).normalized();
    const btVector3 side = n.cross(forward);
    const float vLong = velocity.dot(forward), vLat = velocity.dot(side);
    const float surface = spin * kWheelRadius;
    const float slipF = (surface - vLong) / std::max({std::fabs(vLong), std::fabs(surface), 1.0f});
    const float slipS = std::atan2(vLat, std::max(std::fabs(vLong), 1.0f));
    const float longMass = 1.0f / (rb.computeImpulseDenominator(contact, forward) * 4);
    const float latMass = 1.0f / (rb.computeImpulseDenominator(contact, side) * 4);
    const float wheelMass = inertia / (kWheelRadius * kWheelRadius);
    const float longLimit = kForwardGrip.Evaluate(slipF) * load * h;
    const float latLimit = kSidewaysGrip.Evaluate(slipS) * load * h;
    float jLong = std::clamp((surface - vLong) / (1 / longMass + 1 / wheelMass), -longLimit, longLimit);
    float jLat = std::clamp(-vLat * latMass, -latLimit, latLimit);
    const float use = std::pow(jLong / (load * h + 1e-9f), 2.0f) + std::pow(jLat / (load * h + 1e-9f), 2.0f);
    if (use > 1) {
      jLong /= std::sqrt(use);
      jLat /= std::sqrt(use);
    }
    rb.applyImpulse(up * (load * h) + forward * jLong + side * jLat, contact - rb.getCenterOfMassPosition());
    w.spin = spin - jLong * kWheelRadius / inertia;
  }

  void Step() {
    const float h = 0.02f / 4;
    for (int s = 0; s < 4; ++s) {
      for (DirectCar& car : cars)
        for (int i = 0; i < 4; ++i) Wheel(car, car.wheels[i], i, h);
      world.stepSimulation(h, 0, h);
      // Read the contacts, as a game must.
      touching = 0;
      for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) touching += manifold->getContactPoint(p).getDistance() < 0.01f;
      }
    }
  }
};

void BM_PhysicsStep_BulletDirect(benchmark::State& state) {
  auto scene = std::make_unique<DirectScene>();
  for (int i = 0; i < 100; ++i) scene->Step();
  for (auto _ : state) {
    scene->Step();
    benchmark::DoNotOptimize(scene->touching);
  }
}
BENCHMARK(BM_PhysicsStep_BulletDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

