// The walking enemy in a match: it turns to the player's car and strikes it
// through its attack animation's event, and the car knocks it about and
// runs it down.
#include <gtest/gtest.h>

#include "combat/EnemyScript.h"
#include "combat/ObjectPool.h"
#include "combat/PlayerDamage.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/WalkingEnemy.h"
#include "vehicles/MatchSceneFixture.h"

namespace {
class WalkingEnemyTest : public MatchSceneFixture {
 protected:
  void SetUp() override {
    MatchSceneFixture::SetUp();
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    MConstants::CurrentLevelNumber = 1;
    BuildScene();
    Runtime::Get().BeginBatch();
    GameObject::Create("PlayerDamage").AddComponent<PlayerDamage>().damage = 40.0f;
    ObjectPool& pool = GameObject::Create("Pool").AddComponent<ObjectPool>();
    pool.objectPrefabs = {&HitEffectPrefab()};
    // Off to the side of the car's spawn, facing away from it.
    const Vector3 spawn = SpawnOf(0, 1);
    walker = &Instantiate(WalkingEnemyPrefab(), spawn + Vector3{6, 0, 12}, Quaternion::Euler({0, 180, 0}));
    enemy = walker->GetComponent<EnemyScript>();
    Runtime::Get().EndBatch();
    Frames(1);
    RunGameSeconds(1.0);  // the car settles on its wheels
  }

  GameObject* walker = nullptr;
  EnemyScript* enemy = nullptr;
};

TEST_F(WalkingEnemyTest, OnceTheMatchIsOnItTurnsToTheCarAndItsAttacksHurt) {
  ASSERT_NE(enemy, nullptr);
  RunGameSeconds(4.0);
  EXPECT_FLOAT_EQ(hud->currentHealth, 100.0f) << "no attack before the start";

  MConstants::isGameStart = true;
  RunGameSeconds(9.0);  // two attack cycles at least
  const Vector3 toCar = Player().transform().position() - walker->transform().position();
  EXPECT_LT(Vector3::Angle(walker->transform().forward(), Vector3{toCar.x, 0, toCar.z}), 5.0f);
  // Level 1 of 15: 10 + 10 / 15 a strike.
  const float strike = 10.0f + 10.0f / 15.0f;
  const float lost = 100.0f - hud->currentHealth;
  EXPECT_GE(lost, 2 * strike - 0.01f);
  EXPECT_NEAR(std::fmod(lost + 0.01f, strike), 0.01f, 0.02f) << "whole strikes only";
}

TEST_F(WalkingEnemyTest, TheCarRunningIntoItHurtsItAndPushesItAway) {
  const Vector3 start = walker->transform().position();
  Rigidbody& car = *Player().GetComponent<Rigidbody>();
  Player().transform().SetPosition(start + Vector3{0, 0.5f, -6});
  Player().transform().SetRotation(Quaternion::identity());
  car.SetVelocity({0, 0, 8});
  RunGameSeconds(1.0);
  // 40 − 40 / 45 + 5 off, on level 1.
  EXPECT_NEAR(enemy->HP, 100.0f - (45.0f - 40.0f / 45.0f), 0.01f);
  EXPECT_FALSE(enemy->isDead);
  EXPECT_GT(Vector3::Distance(walker->transform().position(), start), 0.5f) << "knocked back";
  EXPECT_LT(Vector3::Angle(walker->transform().up(), Vector3::up()), 1.0f) << "but still upright";
}
}  // namespace
