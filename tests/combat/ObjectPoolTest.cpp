// The object pool: copies made at the start, handed out oldest-idle first,
// taken back once, and nothing made on demand when only pooled objects will do.
#include <gtest/gtest.h>

#include <vector>

#include "RuntimeFixture.h"
#include "combat/ObjectPool.h"
#include "platform/core/Prefab.h"

namespace {
// Fills a pool with copies of two small templates and checks who gets which object, and when.
// Build makes the pool, sets its templates and amounts and runs the frame in which it fills; after
// that, Take and PoolObject move objects between the idle lists and the scene. The order of the
// idle list decides what is handed out next, so the tests compare object addresses as well as
// counts.
class ObjectPoolTest : public RuntimeFixture {
 protected:
  void Build(std::vector<int> amounts = {}) {
    // The templates are static so that they are registered once, however many tests call Build.
    static const Prefab& crate = Prefab::Register("PoolTestCrate", [](GameObject& root) {
      GameObject::Create("Lid", &root.transform());
    });
    static const Prefab& barrel = Prefab::Register("PoolTestBarrel", [](GameObject&) {});
    pool = &GameObject::Create("Pool").AddComponent<ObjectPool>();
    pool->objectPrefabs = {&crate, &barrel};
    // The amounts must be in place before the frame below, because the copies are made there; an
    // empty list means three of each.
    pool->amountToBuffer = std::move(amounts);
    Frames(1);
  }
  size_t Idle(int kind) const { return pool->pooledObjects.at(kind).size(); }
  GameObject* Take(const char* kind = "PoolTestCrate", bool onlyPooled = true) {
    return pool->GetObjectForType(kind, onlyPooled);
  }
  ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, StartsWithTheBufferedCopiesIdleUnderItsContainer) {
  Build({2});
  EXPECT_EQ(Idle(0), 2u);
  EXPECT_EQ(Idle(1), 3u) << "past the end of amountToBuffer: the default of 3";
  ASSERT_TRUE(pool->containerObject);
  EXPECT_EQ(pool->containerObject->name, "ObjectPool");
  for (const Handle<GameObject>& idle : pool->pooledObjects[0]) {
    EXPECT_EQ(idle->name, "PoolTestCrate") << "named exactly after the template";
    EXPECT_FALSE(idle->activeSelf());
    EXPECT_EQ(idle->transform().parent(), &pool->containerObject->transform());
  }
}

TEST_F(ObjectPoolTest, HandsOutTheObjectIdleLongestActiveAtTheRoot) {
  Build();
  GameObject* a = Take();
  GameObject* b = Take();
  GameObject* c = Take();
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_TRUE(a->transform().Find("Lid")->gameObject().activeInHierarchy());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(Take(), nullptr) << "three made, none returned: the fourth is not there";
  // Returned as b, c, a, unlike the order they were first taken in, so the takes below can only
  // match if the list goes by time of return.
  for (GameObject* o : {b, c, a}) pool->PoolObject(*o);
  EXPECT_EQ(Take(), b);
  EXPECT_EQ(Take(), c);
  EXPECT_EQ(Take(), a);
}

TEST_F(ObjectPoolTest, AnObjectReturnedTwiceWaitsOnce) {
  Build();
  GameObject* a = Take();
  pool->PoolObject(*a);
  pool->PoolObject(*a);
  // Three made, one out and back: a second entry for the same object would give 4, and two takers
  // could then hold it at once.
  EXPECT_EQ(Idle(0), 3u);
  std::vector<GameObject*> taken{Take(), Take(), Take()};
  EXPECT_EQ(std::count(taken.begin(), taken.end(), a), 1) << "never handed out twice at once";
  EXPECT_EQ(Take(), nullptr);
}

TEST_F(ObjectPoolTest, MakesAFreshCopyOnlyWhenAskedAndDoesNotTakeItBack) {
  // Zero crates are buffered, so the first take finds none idle and gives null.
  Build({0});
  EXPECT_EQ(Take("PoolTestCrate", true), nullptr);
  GameObject* fresh = Take("PoolTestCrate", false);
  ASSERT_NE(fresh, nullptr);
  // The name keeps its "(Clone)" ending, whereas buffered copies bear the template's bare name.
  EXPECT_EQ(fresh->name, "PoolTestCrate(Clone)");
  pool->PoolObject(*fresh);
  EXPECT_TRUE(fresh->activeSelf()) << "not a pooled object: it stays where it is";
  EXPECT_EQ(Idle(0), 0u);
}

TEST_F(ObjectPoolTest, UnknownKindsGiveNothingAndAreNotTaken) {
  Build();
  EXPECT_EQ(Take("poolTestCrate"), nullptr) << "names match exactly";
  // Even with fresh copies allowed there is nothing to copy, since no template of that name is in
  // the pool.
  EXPECT_EQ(Take("Missile", false), nullptr);
  GameObject& stranger = GameObject::Create("Stranger");
  pool->PoolObject(stranger);
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_EQ(stranger.transform().parent(), nullptr);
}
}  // namespace
