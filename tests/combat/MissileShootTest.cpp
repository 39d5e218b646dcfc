// The player's launcher: a missile from the pool at the gun, nothing without
// one, and the jump as world up in the car's own axes.
#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "combat/MissileShoot.h"
#include "combat/ObjectPool.h"
#include "platform/core/Prefab.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"

namespace {
class MissileShootTest : public PhysicsFixture {
 protected:
  void Build(bool withMissiles) {
    GameObject& poolObject = GameObject::Create("Pool");
    pool = &poolObject.AddComponent<ObjectPool>();
    if (withMissiles) {
      const Prefab* missile = Prefab::Find("Missile");
      if (!missile) missile = &Prefab::Register("Missile", [](GameObject&) {});
      pool->objectPrefabs = {missile};
    }
    car = &Box("Car", {0, 5, 0}, {2, 1, 4});
    body = &car->AddComponent<Rigidbody>(RigidbodyDef{.mass = 800, .useGravity = false});
    GameObject& gun = GameObject::Create("Gun", &car->transform());
    gun.transform().SetLocalPosition({0, 1, 2});
    launcher = &car->AddComponent<MissileShoot>();
    launcher->gun = gun;
    launcher->rigidbody = body;
    Steps(1);
  }
  static int ActiveMissiles() {
    int n = 0;
    for (const GameObject* o : Runtime::Get().objects()) n += o->name == "Missile" && o->activeSelf();
    return n;
  }
  ObjectPool* pool = nullptr;
  GameObject* car = nullptr;
  Rigidbody* body = nullptr;
  MissileShoot* launcher = nullptr;
};

TEST_F(MissileShootTest, FiresPooledMissilesFromTheGunUntilNoneIsIdle) {
  Build(true);
  EXPECT_EQ(MissileShoot::instance.get(), launcher);
  car->transform().SetEulerAngles({0, 90, 0});
  for (int shot = 0; shot < 3; ++shot) launcher->Fire();
  EXPECT_TRUE(pool->pooledObjects[0].empty());
  GameObject* missile = GameObject::Find("Missile");
  ASSERT_NE(missile, nullptr);
  ExpectNear(missile->transform().position(), car->transform().TransformPoint({0, 1, 2}), 1e-3f);
  ExpectNear(missile->transform().forward(), {1, 0, 0}, 1e-3f);
  EXPECT_EQ(ActiveMissiles(), 3);
  const size_t objects = Runtime::Get().objects().size();
  launcher->Fire();  // the fourth: nothing left to fire
  Steps(1);
  EXPECT_EQ(ActiveMissiles(), 3);
  EXPECT_EQ(Runtime::Get().objects().size(), objects) << "nothing is made on demand";
}

TEST_F(MissileShootTest, WithoutAMissileTemplateNothingIsFired) {
  Build(false);
  const size_t objects = Runtime::Get().objects().size();
  launcher->Fire();
  Steps(1);
  EXPECT_EQ(Runtime::Get().objects().size(), objects);
}

TEST_F(MissileShootTest, TheJumpPushesAlongWorldUpSeenFromTheCar) {
  struct Case {
    Vector3 euler;
    float lift;  // upward speed after one game step; always 10 m/s in all (mass × 500 for 0.02 s)
  };
  // World up in the car's own axes, applied as a world force: a level car
  // goes straight up, a car on its side is pushed sideways.
  const Case cases[] = {{{0, 0, 0}, 10.0f}, {{0, 30, 0}, 10.0f}, {{0, 0, 90}, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.euler.z);
    TearDown();
    SetUp();
    Build(true);
    car->transform().SetEulerAngles(c.euler);
    Steps(1);
    launcher->addUpForce();
    Steps(1);
    EXPECT_NEAR(body->velocity().y, c.lift, 0.05f);
    EXPECT_NEAR(body->velocity().magnitude(), 10.0f, 0.05f);
  }
}
}  // namespace
