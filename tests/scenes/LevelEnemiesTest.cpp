// A level's enemies built from the shipped level data: the spawn markers with
// their kinds, prefabs and routes, and the walking enemies where the data
// puts them, dealing the data's damage scaled by the level.
#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "combat/EnemyScript.h"
#include "combat/EnemySelfCreater.h"
#include "combat/ObjectPool.h"
#include "scenes/LevelData.h"
#include "scenes/LevelEnemies.h"
#include "scenes/LevelFile.h"
#include "scenes/WalkingEnemy.h"
#include "vehicles/MatchSceneFixture.h"
#include "vehicles/TavikSmartAICar.h"
#include "vehicles/TavikWaypointsContainer.h"

namespace {
// Loads the shipped level data, builds one level-mode match from it and compares the enemies that
// appear with the entries that asked for them. Play stores the mode and level number in
// MConstants, builds the scene, then hands the level and its data to BuildLevelEnemies inside one
// batch. Current reads that stored number back, so it needs a level to have been chosen and the
// scene built first. Level numbers count from 1 while both lists count from 0, hence the
// subtractions.
class LevelEnemiesTest : public MatchSceneFixture {
 protected:
  void SetUp() override {
    MatchSceneFixture::SetUp();
    std::string error;
    auto loaded = LevelFile::Load(std::string(KD_SOURCE_DIR) + "/data/levels.json", error);
    ASSERT_TRUE(loaded) << error;
    levels = std::move(*loaded);
  }
  /// The match scene of level-mode level `n` with that level's enemies.
  void Play(int n) {
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    MConstants::CurrentLevelNumber = n;
    BuildScene();
    Runtime::Get().BeginBatch();
    BuildPlayerDamage();
    ObjectPool& pool = GameObject::Create("Pool").AddComponent<ObjectPool>();
    pool.objectPrefabs = {&HitEffectPrefab()};
    Level& level = *manager->Levels[static_cast<size_t>(n - 1)];
    level.gameObject().SetActive(false);  // as the scene builds it, before the manager picks it
    BuildLevelEnemies(level, levels.Levels[static_cast<size_t>(n - 1)]);
    level.gameObject().SetActive(true);
    Runtime::Get().EndBatch();
    Frames(1);
  }
  Level& Current() const { return *manager->Levels[static_cast<size_t>(MConstants::CurrentLevelNumber - 1)]; }

  LevelSet levels;
};

TEST_F(LevelEnemiesTest, MarkersCreateTheLevelsCarsOnTheirRoutesWithReservesWaiting) {
  Play(7);
  const LevelData& data = levels.Levels[6];
  ASSERT_EQ(Current().smartCarList.size(), data.enemyMarkers.size());
  EXPECT_EQ(HudMenuManager::TotalEnemiesToKill, static_cast<int>(data.enemyMarkers.size()));
  int waiting = 0;
  for (size_t i = 0; i < data.enemyMarkers.size(); ++i) {
    const EnemyMarkerData& m = data.enemyMarkers[i];
    TavikSmartAICar& car = *Current().smartCarList[i];
    EXPECT_EQ(car.gameObject().name, m.prefab + "(Clone)");
    // A reserve is still switched off at this point, so only the other cars are held to their
    // place, one unit above the marker.
    if (m.kind != EnemyMarkerData::Kind::Reserve)
      ExpectNear(car.transform().position(), m.pose.position + Vector3::up(), 0.3f, "above its marker");
    EXPECT_EQ(car.FollowPlayer, m.followPlayer);
    ASSERT_TRUE(car.waypointsContainer);
    // Each car is compared with the first loop whatever its marker names, so level 7's markers
    // must use loops with as many points as that one.
    EXPECT_EQ(car.waypointsContainer->waypoints.size(), data.waypointLoops[0].points.size());
    waiting += m.kind == EnemyMarkerData::Kind::Reserve;
    EXPECT_EQ(car.gameObject().activeSelf(), m.kind != EnemyMarkerData::Kind::Reserve);
  }
  // Without a reserve in the data the checks on waiting cars would pass while testing nothing.
  EXPECT_GT(waiting, 0);
  EXPECT_EQ(manager->reserveEnemiesList.size(), static_cast<size_t>(waiting));
}

TEST_F(LevelEnemiesTest, WalkingEnemiesStandWhereTheDataPutsThemAndStrikeAsTheLevelSays) {
  Play(4);
  const LevelData& data = levels.Levels[3];
  const std::vector<EnemyScript*> walkers = GameObject::FindObjectsOfType<EnemyScript>();
  ASSERT_EQ(walkers.size(), data.walkingEnemies.size());
  // Walkers and data entries are paired by index, so the search must return the enemies in the
  // data's order.
  for (size_t i = 0; i < walkers.size(); ++i) {
    ExpectNear(walkers[i]->transform().position(), data.walkingEnemies[i].pose.position, 0.05f);
    EXPECT_FLOAT_EQ(walkers[i]->damage, data.walkingEnemies[i].damage);
    // The 4 is the level being played: a damage of 30 in the data would give 30 * 4 / 15 = 8.
    EXPECT_NEAR(walkers[i]->HitMultiplier, data.walkingEnemies[i].damage * 4 / 15, 1e-4f);
  }
}

TEST_F(LevelEnemiesTest, AMarkerNamingAnUnknownCarIsReportedAndCreatesNone) {
  LevelData data;
  // This data is made by hand and does not pass through the file parser, so the unknown name
  // reaches BuildLevelEnemies itself.
  data.enemyMarkers.push_back({.prefab = "NoSuchCar"});
  MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
  MConstants::CurrentLevelNumber = 1;
  BuildScene();
  Runtime::Get().BeginBatch();
  BuildLevelEnemies(Current(), data);
  Runtime::Get().EndBatch();
  Frames(1);
  EXPECT_TRUE(Logged("unknown car \"NoSuchCar\""));
  EXPECT_TRUE(Current().smartCarList.empty());
}
}  // namespace
