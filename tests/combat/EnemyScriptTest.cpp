// The walking enemy: its level-scaled toughness and attack, the rams that
// hurt and kill it (counted once), its ranged attack through the object
// pool, and a kill that cancels a strike already on its way.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/EnemyScreenSpaceUIScript.h"
#include "combat/EnemyScript.h"
#include "combat/ObjectPool.h"
#include "combat/PlayerDamage.h"
#include "match/HudMenuManager.h"
#include "match/LevelsManager.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/PhysicsFixture.h"
#include "scenes/WalkingEnemy.h"
#include "state/MConstants.h"

namespace {
// Sets up a level 5 mission with a walker at the origin and the player's car 20 m ahead. The tests
// call OnTriggerEnter, doDamage and Attack directly, without real contacts or animation, and then
// run game time to let the delayed effects happen.
class EnemyScriptTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    // The mode and level are static and outlive a test, so they are reset here and again in
    // TearDown. They are set before the first frame because the enemy's multipliers depend on the
    // level.
    MConstants::ResetToInitialValues();
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    MConstants::CurrentLevelNumber = 5;
    Ground();
    Runtime::Get().BeginBatch();
    levels = &GameObject::Create("Levels").AddComponent<LevelsManager>();
    hud = &GameObject::Create("HUD").AddComponent<HudMenuManager>();
    GameObject::Create("PlayerDamage").AddComponent<PlayerDamage>().damage = 30.0f;
    pool = &GameObject::Create("Pool").AddComponent<ObjectPool>();
    pool->objectPrefabs = {&HitEffectPrefab()};
    // A single effect, so that a test can empty the pool with one strike.
    pool->amountToBuffer = {1};

    // The player's car: a body tagged "Player" with its "PlayerCollider" box, 20 m ahead.
    player = &GameObject::Create("PlayerCar");
    player->tag = Tags::Player;
    player->transform().SetPosition({0, 0.5f, 20});
    GameObject& body = Box("Body", {0, 0.8f, 20}, {1.8f, 0.6f, 4});
    body.tag = Tags::PlayerCollider;
    body.transform().SetParent(&player->transform());
    // Kinematic, so the car holds its place until Ram releases it.
    player->AddComponent<Rigidbody>(RigidbodyDef{.mass = 1200.0f, .isKinematic = true});
    levels->player = *player;

    GameObject& walker = GameObject::Create("Walker");
    walker.AddComponent<Rigidbody>(RigidbodyDef{.mass = 80.0f, .constraints = FreezeAll});
    enemy = &walker.AddComponent<EnemyScript>();
    enemy->damage = 10.0f;
    GameObject& rayPoint = GameObject::Create("RayPoint", &walker.transform());
    // At height 1.4 and one metre ahead of the walker, with a clear line to the car unless a test
    // puts something between them.
    rayPoint.transform().SetLocalPosition({0, 1.4f, 1});
    enemy->RayPoint = rayPoint;
    GameObject& blood = GameObject::Create("Blood", &walker.transform());
    blood.SetActive(false);
    enemy->blood = blood;
    ui = &walker.AddComponent<EnemyScreenSpaceUIScript>();
    GameObject& panel = GameObject::Create("HealthPanel", &walker.transform());
    panel.SetActive(false);
    ui->healthPanel = panel;
    Runtime::Get().EndBatch();
    Frames(1);
  }
  void TearDown() override {
    MConstants::ResetToInitialValues();
    PhysicsFixture::TearDown();
  }
  /// The player's car entering the enemy's trigger at `speed`.
  void Ram(float speed) {
    // A kinematic body does not take a set velocity, so it is made dynamic first. The negative z
    // points from the car towards the enemy.
    player->GetComponent<Rigidbody>()->SetIsKinematic(false);
    player->GetComponent<Rigidbody>()->SetVelocity({0, 0, -speed});
    enemy->OnTriggerEnter(*player->GetComponentInChildren<Collider>());
  }

  LevelsManager* levels = nullptr;
  HudMenuManager* hud = nullptr;
  ObjectPool* pool = nullptr;
  GameObject* player = nullptr;
  EnemyScript* enemy = nullptr;
  EnemyScreenSpaceUIScript* ui = nullptr;
};

TEST_F(EnemyScriptTest, OnLevelFiveRamsAndAttacksAreScaledByTheLevel) {
  // At level 5 both multipliers come to 3.3333: 50 / 15 and 150 / 45.
  EXPECT_NEAR(enemy->HitMultiplier, 10.0f * 5 / 15, 1e-4f);
  EXPECT_NEAR(enemy->DamageMultiplier, 30.0f * 5 / 45, 1e-4f);
  struct Case {
    float speed;
    float damage;
  };
  // From speed 1.5 to 3.0 the damage grows by 5, or 3.3333 per unit of speed. A speed of exactly
  // 1.0 is still harmless.
  const Case cases[] = {{3.0f, 31.6667f}, {1.5f, 26.6667f}, {1.0f, 0.0f}, {0.5f, 0.0f}};
  for (const Case& c : cases) {
    // Refilled for each case, so the damage does not add up and kill the enemy midway.
    enemy->HP = 100.0f;
    Ram(c.speed);
    EXPECT_NEAR(100.0f - enemy->HP, c.damage, 1e-3f) << "at speed " << c.speed;
  }

  enemy->Attack();
  // The strike is delayed: it has landed by 0.6 s, and the mid-attack test below relies on it
  // still pending at 0.2 s.
  RunGameSeconds(0.6);
  EXPECT_NEAR(hud->currentHealth, 100.0f - 13.3333f, 1e-3f) << "damage + HitMultiplier";
}

TEST_F(EnemyScriptTest, AHitShowsBloodAndTheBarAndLetsTheBodyBePushedUpright) {
  // Costs about 31.7 of 100 health, so the enemy survives and its recovery can be observed.
  Ram(3.0f);
  EXPECT_TRUE(enemy->blood->activeSelf());
  EXPECT_EQ(enemy->blood->transform().parent(), nullptr) << "left where the hit landed";
  EXPECT_TRUE(ui->healthPanel->activeSelf());
  EXPECT_EQ(enemy->gameObject().GetComponent<Rigidbody>()->constraints, FreezeRotation);
  // Long enough for the hit reaction to end: the body is frozen again and the blood hidden.
  RunGameSeconds(2.1);
  EXPECT_EQ(enemy->gameObject().GetComponent<Rigidbody>()->constraints, FreezeAll);
  EXPECT_FALSE(enemy->blood->activeSelf());
  EXPECT_FALSE(enemy->isDead);
}

TEST_F(EnemyScriptTest, ThreeFatalRamsKillOnceAndTheBodyIsGoneThreeSecondsLater) {
  // Each blow exceeds the full 100 health, so the first one kills and the other two must not count
  // again.
  for (int i = 0; i < 3; ++i) enemy->doDamage(150.0f);
  EXPECT_TRUE(enemy->isDead);
  EXPECT_EQ(hud->TotalEnemiesKilled, 1);
  // The checks at 2.9 s and 3.1 s bracket the three-second removal.
  RunGameSeconds(2.9);
  EXPECT_TRUE(enemy->gameObject().activeSelf());
  RunGameSeconds(0.2);
  EXPECT_FALSE(enemy->gameObject().activeSelf());
}

TEST_F(EnemyScriptTest, KilledMidAttackItsPendingStrikeNeverLands) {
  enemy->Attack();
  RunGameSeconds(0.2);
  // Kills between the start of the attack and its strike; the second that follows is ample for a
  // strike that was not cancelled.
  enemy->doDamage(500.0f);
  RunGameSeconds(1.0);
  EXPECT_FLOAT_EQ(hud->currentHealth, 100.0f);
  enemy->Attack();  // an animation event arriving after the kill
  RunGameSeconds(1.0);
  EXPECT_FLOAT_EQ(hud->currentHealth, 100.0f);
}

TEST_F(EnemyScriptTest, AnAttackNeedsARayPointASightOfTheCarAndAPooledHitEffect) {
  // The enemy's damage of 10 plus its level 5 HitMultiplier of 3.3333, so 13.3333 for each strike
  // that lands.
  const float strike = 10.0f + 10.0f / 3;
  // The pool holds one hit effect: a second strike while it still shows has none.
  enemy->Attack();
  RunGameSeconds(0.6);
  // Due while the first strike's effect is still out, so health must drop by one strike and not
  // two.
  enemy->Attack();
  RunGameSeconds(0.6);
  EXPECT_NEAR(hud->currentHealth, 100.0f - strike, 1e-3f);
  // A second after it was placed the effect is back in the pool.
  RunGameSeconds(0.5);
  enemy->Attack();
  RunGameSeconds(0.6);
  EXPECT_NEAR(hud->currentHealth, 100.0f - 2 * strike, 1e-3f);

  // Gives the effect time to return, so an empty pool cannot be what stops the next attacks.
  RunGameSeconds(1.0);
  const float before = hud->currentHealth;
  Box("Wall", {0, 1, 10}, {6, 4, 1});  // out of sight
  // Gives the physics world a step with the wall in it before the attack looks for the car.
  Steps(1);
  enemy->Attack();
  RunGameSeconds(0.6);
  EXPECT_FLOAT_EQ(hud->currentHealth, before);

  enemy->RayPoint = Handle<GameObject>();
  // With the wall gone, the missing ray point is the one obstacle left.
  GameObject::Find("Wall")->SetActive(false);
  enemy->Attack();
  RunGameSeconds(0.6);
  EXPECT_FLOAT_EQ(hud->currentHealth, before);
}

TEST_F(EnemyScriptTest, ItWearsOneOfItsBodyLooksAndWithoutAnyDrawsNoLook) {
  Runtime::Get().BeginBatch();
  GameObject& body = GameObject::Create("Torso");
  MeshRenderer& renderer = body.AddComponent<MeshRenderer>(std::make_shared<Material>());
  EnemyScript& dressed = GameObject::Create("Dressed").AddComponent<EnemyScript>();
  dressed.bodMeshRenderer = renderer;
  dressed.BodyMaterials = {std::make_shared<Material>(), std::make_shared<Material>(), std::make_shared<Material>()};
  EnemyScript& plain = GameObject::Create("Plain").AddComponent<EnemyScript>();
  plain.bodMeshRenderer = renderer;
  Runtime::Get().EndBatch();
  // Replays the same seed with exactly one Range draw and notes the value that follows. A second
  // draw by the enemy without materials would shift the sequence, and the final comparison would
  // then see a different value.
  const float expected = [] {
    Random::InitState(7);
    Random::Range(0, 3);  // the dressed enemy's one draw
    return Random::value();
  }();
  // Seeded just before the frame in which both new enemies start, so that earlier draws do not
  // matter.
  Random::InitState(7);
  Frames(1);
  EXPECT_NE(std::find(dressed.BodyMaterials.begin(), dressed.BodyMaterials.end(), renderer.material),
            dressed.BodyMaterials.end());
  EXPECT_FLOAT_EQ(Random::value(), expected) << "the enemy without looks drew nothing";
}

TEST_F(EnemyScriptTest, WithoutThePlayersDamageValueItSaysSoAndRamsDoNothing) {
  Destroy(PlayerDamage::instance->gameObject());
  // Lets the destruction take effect before the new enemy starts and looks for the value.
  Frames(1);
  Runtime::Get().BeginBatch();
  // A fresh enemy is needed because the fixture's own has already started with the value present.
  EnemyScript& other = GameObject::Create("Walker2").AddComponent<EnemyScript>();
  Runtime::Get().EndBatch();
  Frames(1);
  EXPECT_TRUE(Logged("no PlayerDamage"));
  player->GetComponent<Rigidbody>()->SetIsKinematic(false);
  // Faster than the ram of 3 that hurts in the level 5 test, so unchanged health comes from the
  // missing damage value and not from a low speed.
  player->GetComponent<Rigidbody>()->SetVelocity({0, 0, -5});
  other.OnTriggerEnter(*player->GetComponentInChildren<Collider>());
  EXPECT_FLOAT_EQ(other.HP, 100.0f);
}
}  // namespace
