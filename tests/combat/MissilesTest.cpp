// Missiles and pickups with the game's own templates in a small match scene:
// homing on AI cars beyond arm's length, flying straight without one, a
// target destroyed mid-flight, splits that take their copies from the pool
// and put the original back, impacts with one explosion each, a pool
// exhausted under rapid fire, the AI launcher, packs collected once, and
// team-mates that are never anybody's target.
#include <gtest/gtest.h>

#include <cmath>

#include "match/MatchStateFixture.h"
#include "combat/AIMissileShooter.h"
#include "combat/HealthKit.h"
#include "combat/Homing.h"
#include "combat/MissileExploder.h"
#include "combat/MissileKit.h"
#include "combat/MissileShoot.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/AICars.h"
#include "scenes/GameLayers.h"
#include "scenes/Missiles.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
// A match at level 5 whose pool is replaced by one holding the game's own templates. Take stands
// in for a launcher and Idle counts what is left in the pool, and most checks rest on that count:
// a kind starts with 3 idle copies, so 2 means that one is out and 3 again that it came back.
class MissilesTest : public MatchStateFixture {
 protected:
  void SetUp() override {
    MatchStateFixture::SetUp();
    SetUpGameLayers();
    // Has to come before the loop below, which looks the five templates up by name.
    RegisterMissilesAndPickups();
    BuildMatch(Mode::LEVEL, 5);
    // The stadium's kinds, three copies each.
    Runtime::Get().BeginBatch();
    // The fixture's own pool goes, and its successor gets its list of templates before the step
    // below, after which three copies of each kind are expected to be idle.
    Destroy(pool->gameObject());
    pool = &GameObject::Create("MissionPool").AddComponent<ObjectPool>();
    for (const char* kind : {"Missile", "AIMissile", "Explosion", "HealthPack", "MissilePack"})
      pool->objectPrefabs.push_back(Prefab::Find(kind));
    Runtime::Get().EndBatch();
    Steps(1);
    StartClock();
  }

  // The copy comes out of the pool active. Its pose is set before another frame runs, so a missile
  // starts its search from `at` and not from where it was last.
  GameObject& Take(const char* kind, Vector3 at, Quaternion heading = Quaternion::identity()) {
    GameObject* o = pool->GetObjectForType(kind, true);
    EXPECT_NE(o, nullptr) << kind;
    o->transform().SetPositionAndRotation(at, heading);
    return *o;
  }
  // pooledObjects runs parallel to objectPrefabs, so a template's index also finds its idle
  // copies. An unknown kind gives 0, just like an exhausted one.
  size_t Idle(const char* kind) const {
    for (size_t i = 0; i < pool->objectPrefabs.size(); ++i)
      if (pool->objectPrefabs[i]->name() == kind) return pool->pooledObjects[i].size();
    return 0;
  }
  /// An AI car at `at`, standing still (its driving off) unless `live`.
  TavikSmartAICar& ParkedAICar(Vector3 at, bool live = false, AICarKind kind = AICarKind::Opponent) {
    GameObject& car = Instantiate(AICarPrefab(kind), at, Quaternion::identity());
    TavikSmartAICar& ai = *car.GetComponent<TavikSmartAICar>();
    ai.SetEnabled(live);
    Steps(1);
    return ai;
  }
  // A reference has to bind to something, so a miss records a failure and falls back to the car's
  // first collider.
  static Collider& Tagged(GameObject& car, const char* tag) {
    for (Collider* c : car.GetComponentsInChildren<Collider>())
      if (c->gameObject().CompareTag(tag)) return *c;
    ADD_FAILURE() << "no collider tagged " << tag;
    return *car.GetComponentInChildren<Collider>();
  }
  // The sums in the tests count 60 of these frames to a second, so a missile at speed 40 covers
  // about 0.67 units in each.
  static void RunFrames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
  }
};

TEST_F(MissilesTest, AMissileHomesOnAnAICarAheadAndHitsIt) {
  TavikSmartAICar& car = ParkedAICar({3, 0.5f, 60}, true);
  GameObject& missile = Take("Missile", {0, 1.2f, 0});
  Homing& homing = *missile.GetComponent<Homing>();
  RunFrames(2);
  ASSERT_TRUE(homing.target);
  // The target is the tagged collider's object, not the car's root, which is why other tests get
  // from a target to its car with GetComponentInParent.
  EXPECT_TRUE(homing.target->CompareTag(Tags::AICarCollider));
  const float health = car.HP;
  // At most 3 seconds, or 120 units of flight at speed 40, for a car that starts 60 units off. The
  // limit turns a miss into a failed check instead of an endless loop.
  for (int i = 0; i < 180 && missile.activeSelf(); ++i) RunFrames(1);
  EXPECT_FALSE(missile.activeSelf()) << "back in the pool after the impact";
  EXPECT_LT(car.HP, health) << "the car took the missile's damage";
  EXPECT_EQ(Idle("Explosion"), 2u) << "one blast out of the pool";
  EXPECT_FALSE(homing.target) << "cleared as it went back";
}

TEST_F(MissilesTest, WithNothingFarEnoughAheadAMissileFliesStraightOn) {
  ParkedAICar({0, 0.5f, -40});  // behind it
  GameObject& missile = Take("Missile", {0, 1.2f, 0});
  RunFrames(30);
  EXPECT_FALSE(missile.GetComponent<Homing>()->target);
  const Vector3 at = missile.transform().position();
  // 40 units a second for half a second is 20 units. The tolerance of 0.5 is less than one frame's
  // flight of 0.67, so even one frame too many would show.
  EXPECT_NEAR(at.z, 40.0f * 30 / 60, 0.5f) << "at its drive speed";
  EXPECT_NEAR(at.x, 0.0f, 1e-3f);

  // A car 4 units off, inside the search sphere, is too close to be taken.
  TavikSmartAICar& beside = ParkedAICar({0, 0.5f, 0});
  GameObject& near = Take("Missile", beside.transform().position() + Vector3{4, 0, 0});
  // The 4 units are measured from the tagged collider, the object a missile aims at, which need
  // not sit at the car's root. No frame runs between the two placements.
  near.transform().SetPosition(Tagged(beside.gameObject(), Tags::AICarCollider).transform().position() + Vector3{4, 0, 0});
  RunFrames(1);
  EXPECT_FALSE(near.GetComponent<Homing>()->target);
}

TEST_F(MissilesTest, AMissileWhoseTargetIsDestroyedFliesOnAndLooksAgain) {
  TavikSmartAICar& first = ParkedAICar({0, 0.5f, 120});
  GameObject& missile = Take("Missile", {0, 1.2f, 0});
  Homing& homing = *missile.GetComponent<Homing>();
  RunFrames(2);
  ASSERT_TRUE(homing.target);
  first.doDamage(500);  // destroyed by something else on the way
  RunFrames(1);
  // With the only car inactive there is nothing left to home on: the target has to clear while the
  // missile itself stays in flight.
  first.gameObject().SetActive(false);
  RunFrames(1);
  EXPECT_FALSE(homing.target);
  EXPECT_TRUE(missile.activeSelf());
  // After four frames the missile has flown only about 2.7 units, so a car at 90 is still well
  // ahead of it.
  TavikSmartAICar& second = ParkedAICar({0, 0.5f, 90});
  RunFrames(2);
  ASSERT_TRUE(homing.target);
  EXPECT_EQ(homing.target->GetComponentInParent<TavikSmartAICar>(), &second);
}

TEST_F(MissilesTest, ASplitTakesItsCopiesFromThePoolAndPutsTheOriginalBack) {
  // A fixed seed makes random draws repeat from run to run.
  Random::InitState(7);
  TavikSmartAICar& car = ParkedAICar({0, 0.5f, 110});
  GameObject& missile = Take("Missile", {0, 1.2f, -100});
  Homing& homing = *missile.GetComponent<Homing>();
  homing.splitMissile = true;
  const Handle<GameObject> chased = Tagged(car.gameObject(), Tags::AICarCollider).gameObject();
  // Given by hand, so the missile flies at a known target from the first frame instead of having
  // to find one from about 210 units away.
  homing.target = chased;
  const float reach = Vector3::Distance(missile.transform().position(), homing.target->transform().position());
  // Up to 150.1 units off it does not split yet.
  const float frames = (reach - Homing::kSplitDistance - 0.1f) / (40.0f / 60.0f);
  RunFrames(static_cast<int>(frames));
  EXPECT_TRUE(missile.activeSelf());
  EXPECT_EQ(Idle("Missile"), 2u);
  RunFrames(2);
  EXPECT_FALSE(missile.activeSelf()) << "the original is back in the pool";
  // 2 were idle before the split: less the 2 copies, plus the original, leaves 1.
  EXPECT_EQ(Idle("Missile"), 1u) << "2 copies out, the original idle";
  int copies = 0;
  for (Homing* h : GameObject::FindObjectsOfType<Homing>()) {
    // The original is told apart by its address, since its name is the same as that of the copies.
    if (&h->gameObject() == &missile) continue;
    ++copies;
    EXPECT_EQ(h->gameObject().name, "Missile") << "a pooled copy, not a clone";
    EXPECT_TRUE(h->hasSplit) << "copies never split again";
    // Twice the 40 the original flies at.
    EXPECT_FLOAT_EQ(h->drivespeed, 80.0f);
    EXPECT_EQ(h->target.get(), chased.get());
    const Quaternion q = h->transform().rotation();
    // Only a quaternion of length 1 is a pure rotation; a spread added to its parts without
    // normalizing the result would fail here.
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-4f) << "a proper rotation";
  }
  EXPECT_EQ(copies, 2);
  // Launched again, the original flies as it was built.
  GameObject& again = Take("Missile", {0, 1.2f, -110});
  // Just one copy is idle, so the pool has to hand out the original. Its flag and speed are then
  // read to show that nothing of the split stays with it.
  EXPECT_EQ(&again, &missile);
  EXPECT_FALSE(again.GetComponent<Homing>()->hasSplit);
  EXPECT_FLOAT_EQ(again.GetComponent<Homing>()->drivespeed, 40.0f);
}

TEST_F(MissilesTest, AnImpactShowsOneBlastAtTheContactEvenWithTwoContactsInAStep) {
  GameObject& wall = Box("Wall", {0, 1, 12}, {20, 4, 1});
  GameObject& missile = Take("Missile", {0, 1.2f, 0});
  // The wall's centre is 18 frames away at 0.67 units a frame, so 60 frames leave ample room.
  for (int i = 0; i < 60 && missile.activeSelf(); ++i) RunFrames(1);
  EXPECT_FALSE(missile.activeSelf());
  EXPECT_EQ(Idle("Explosion"), 2u);
  EXPECT_EQ(Idle("Missile"), 3u);
  GameObject* blast = nullptr;
  for (GameObject* o : Runtime::Get().objects())
    if (o->name == "Explosion" && o->activeSelf()) blast = o;
  ASSERT_NE(blast, nullptr);
  EXPECT_NEAR(blast->transform().position().z, 12.0f, 2.0f) << "where it met the wall";

  // Two colliders reporting in the same step: one blast, one return.
  GameObject& second = Take("Missile", {0, 1.2f, 11});
  Collision contact{.collider = wall.GetComponent<Collider>()};
  MissileExploder& again = *second.GetComponent<MissileExploder>();
  // The handler is called twice by hand with no frame in between, as when physics reports two
  // contacts in one step.
  again.OnCollisionEnter(contact);
  again.OnCollisionEnter(contact);
  RunFrames(1);
  // The first blast is still out, so one more leaves 1 idle; a blast for each contact would leave
  // 0.
  EXPECT_EQ(Idle("Explosion"), 1u);
  EXPECT_EQ(Idle("Missile"), 3u);
}

TEST_F(MissilesTest, AMissileThePoolDoesNotKnowIsDestroyedOnImpact) {
  // Made from the template directly and not taken from the pool, so the pool must not take it in:
  // its idle count stays at 3 instead of growing to 4.
  GameObject& stray = Instantiate(MissilePrefab(), {0, 1.2f, 0}, Quaternion::identity());
  GameObject& wall = Box("Wall", {0, 1, 5}, {20, 4, 1});
  Collision contact{.collider = wall.GetComponent<Collider>()};
  // The handle can still be asked after the object is gone, while the reference `stray` must not
  // be used once the frame below has run.
  const Handle<GameObject> missile(stray);
  stray.GetComponent<MissileExploder>()->OnCollisionEnter(contact);
  RunFrames(1);
  EXPECT_FALSE(missile) << "destroyed, not kept";
  EXPECT_EQ(Idle("Missile"), 3u);
}

TEST_F(MissilesTest, RapidFireLaunchesOnlyWhatThePoolHolds) {
  MissileShoot& launcher = *MissileShoot::instance;
  // Six shots without a frame between them, so no missile can come back in time: the last three
  // find the pool empty and launch nothing.
  for (int shot = 0; shot < 6; ++shot) launcher.Fire();
  int flying = 0;
  for (Homing* h : GameObject::FindObjectsOfType<Homing>()) flying += h->gameObject().activeSelf();
  EXPECT_EQ(flying, 3);
  EXPECT_EQ(Idle("Missile"), 0u);
}

TEST_F(MissilesTest, AnAICarOverAMissilePackFiresAtThePlayerAtItsLaunchSpeed) {
  TavikSmartAICar& car = ParkedAICar({0, 0.5f, 40});
  target->transform().SetPosition({0, 1, 0});  // the AI's aim point, on the player's car
  GameObject& pack = Take("MissilePack", {0, 0.8f, 40});
  MissileKit& kit = *pack.GetComponent<MissileKit>();
  GameObject& root = car.gameObject();
  // Two colliders of one car enter the same pack, as in a single step. The second must neither put
  // the pack back again nor fire another shot, which would leave 1 AIMissile idle instead of 2.
  kit.OnTriggerEnter(Tagged(root, Tags::AICarCollider));
  kit.OnTriggerEnter(*root.GetComponentsInChildren<Collider>().back());  // a second collider of the car
  EXPECT_FALSE(pack.activeSelf());
  EXPECT_EQ(Idle("MissilePack"), 3u) << "back once";
  EXPECT_EQ(Idle("AIMissile"), 2u) << "one shot";
  EXPECT_EQ(hud->MissileCount, kSceneMissiles) << "the player gains nothing";
  for (GameObject* o : Runtime::Get().objects())
    if (o->name == "AIMissile" && o->activeSelf()) {
      const Vector3 v = o->GetComponent<Rigidbody>()->velocity();
      EXPECT_NEAR(v.magnitude(), 150.0f, 0.5f);
      // At a speed of 150, a z part beyond -140 leaves at most about 54 for the other axes, so the
      // shot points within some 21 degrees of straight along -z.
      EXPECT_LT(v.z, -140.0f) << "towards the aim point";
    }
}

TEST_F(MissilesTest, PacksAreCollectedOnceWhenTwoCollidersOfTheCarEnterInOneStep) {
  Collider& body = *Player().GetComponentInChildren<Collider>();
  std::vector<Collider*> colliders = Player().GetComponentsInChildren<Collider>();
  ASSERT_GE(colliders.size(), 2u);

  hud->currentHealth = 90.0f;
  GameObject& health = Take("HealthPack", {0, 0.8f, 30});
  for (Collider* c : {colliders[0], colliders[1]}) health.GetComponent<HealthKit>()->OnTriggerEnter(*c);
  // A pack adds 30, so 90 becomes 120; counting the second collider as well would give 150.
  EXPECT_FLOAT_EQ(hud->currentHealth, 120.0f) << "no cap here";
  EXPECT_EQ(Idle("HealthPack"), 3u);

  GameObject& missiles = Take("MissilePack", {0, 0.8f, 30});
  for (Collider* c : {colliders[0], colliders[1]}) missiles.GetComponent<MissileKit>()->OnTriggerEnter(*c);
  // A pack brings 2 missiles, so one collected twice would show as 4 more.
  EXPECT_EQ(hud->MissileCount, kSceneMissiles + 2);
  EXPECT_EQ(Idle("MissilePack"), 3u);

  // Taken out again, a pack can be collected again.
  GameObject& next = Take("MissilePack", {0, 0.8f, 30});
  next.GetComponent<MissileKit>()->OnTriggerEnter(body);
  EXPECT_EQ(hud->MissileCount, kSceneMissiles + 4);
}

TEST_F(MissilesTest, AnAIMissileHurtsThePlayersCarItHits) {
  const float health = hud->currentHealth;
  GameObject& shot = Take("AIMissile", {0, 1, -10});
  // Made by hand, and unlike the wall contacts above it names a rigidbody too, that of the
  // player's car.
  Collision contact{.collider = Player().GetComponentInChildren<Collider>(), .rigidbody = Player().GetComponent<Rigidbody>()};
  shot.GetComponent<MissileExploder>()->OnCollisionEnter(contact);
  RunFrames(1);
  EXPECT_LT(hud->currentHealth, health);
  EXPECT_FALSE(shot.activeSelf());
}

// Four checks on one scene, each building on the one before: homing passes a team-mate over, a
// direct hit leaves its health alone, its death is not counted as a kill, and its own shot does
// not hurt the player.
TEST_F(MissilesTest, TeamMatesAreNeverTargets) {
  // The player's missile looks past a team-mate in its way to the opponent behind it.
  TavikSmartAICar& mate = ParkedAICar({0, 0.5f, 40}, true, AICarKind::TeamMate);
  // The team-mate at 40 is nearer and on the same line as the rival at 120, so taking the nearest
  // car without asking whose side it is on would fail here.
  TavikSmartAICar& rival = ParkedAICar({0, 0.5f, 120}, true);
  GameObject& missile = Take("Missile", {0, 1.2f, 0});
  RunFrames(2);
  ASSERT_TRUE(missile.GetComponent<Homing>()->target);
  EXPECT_EQ(missile.GetComponent<Homing>()->target->GetComponentInParent<TavikSmartAICar>(), &rival);

  // Flown straight into a team-mate, it leaves it whole.
  rival.gameObject().SetActive(false);
  // Starts 8 units behind the team-mate and faces +z, about 12 frames of flight from a car that
  // stands still.
  missile.transform().SetPositionAndRotation(mate.transform().position() + Vector3{0, 0.6f, -8}, Quaternion::identity());
  // The old target is dropped so that the missile holds its straight course into the team-mate
  // instead of turning towards the rival's place.
  missile.GetComponent<Homing>()->target = Handle<GameObject>();
  for (int i = 0; i < 120 && missile.activeSelf(); ++i) RunFrames(1);
  EXPECT_FALSE(missile.activeSelf()) << "it hit the team-mate";
  EXPECT_FLOAT_EQ(mate.HP, 100.0f);

  // A team-mate destroyed some other way is no enemy destroyed.
  mate.doDamage(500);
  // 500 is far more than the 100 health just checked, so the car is surely dead while the count of
  // enemies killed has to stay at 0.
  EXPECT_TRUE(mate.dead());
  EXPECT_EQ(hud->TotalEnemiesKilled, 0);

  // A team-mate's own shot spares the player's car.
  TavikSmartAICar& shooter = ParkedAICar({0, 0.5f, 40}, false, AICarKind::TeamMate);
  AIMissileShooter* launcher = shooter.gameObject().GetComponentInChildren<AIMissileShooter>();
  ASSERT_NE(launcher, nullptr);
  // The shooter's driving is switched off, so the shot comes from this call and needs no missile
  // pack.
  launcher->Fire();
  GameObject* shot = nullptr;
  for (GameObject* o : Runtime::Get().objects())
    if (o->name == "AIMissile" && o->activeSelf()) shot = o;
  ASSERT_NE(shot, nullptr);
  const float health = hud->currentHealth;
  // The same contact that cost the player health in the test before; only the side of the shooter
  // differs.
  Collision contact{.collider = Player().GetComponentInChildren<Collider>(), .rigidbody = Player().GetComponent<Rigidbody>()};
  // Called with no frame since the shot was fired, so nothing else can have changed the player's
  // health between the two readings.
  shot->GetComponent<MissileExploder>()->OnCollisionEnter(contact);
  EXPECT_FLOAT_EQ(hud->currentHealth, health);
}
}  // namespace
