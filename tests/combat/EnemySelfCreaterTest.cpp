// The enemy spawn markers: each creates its AI car at its place and
// registers it as an enemy, a reserve or a team-mate; every marker counts
// one enemy. A created car that is rammed to death is counted once and
// breaks into debris that is cleared away.
#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "combat/EnemySelfCreater.h"
#include "combat/ExplosionController.h"
#include "combat/PlayerDamage.h"
#include "scenes/AICars.h"
#include "soccer/StadiumController.h"
#include "vehicles/MatchSceneFixture.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
class EnemySelfCreaterTest : public MatchSceneFixture {
 protected:
  void SetUp() override {
    MatchSceneFixture::SetUp();
    // Mode and level are set before the scene is built. Level numbers count from 1 and the list
    // from 0, so level 1 is Levels[0] in the helpers below.
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    MConstants::CurrentLevelNumber = 1;
    BuildScene();
  }
  // Hangs the marker under level one with an opponent as its car. The caller adjusts the returned
  // marker before it ends the batch.
  EnemySelfCreater& Marker(const std::string& name, Vector3 at, float yaw) {
    Level& level = *manager->Levels[0];
    GameObject& object = GameObject::Create(name, &level.transform());
    object.transform().SetPosition(at);
    object.transform().SetEulerAngles({0, yaw, 0});
    EnemySelfCreater& marker = object.AddComponent<EnemySelfCreater>();
    marker.eneyVehicle = &AICarPrefab(AICarKind::Opponent);
    marker.level = level;
    return marker;
  }
  Level& LevelOne() const { return *manager->Levels[0]; }
};

TEST_F(EnemySelfCreaterTest, EachMarkerCreatesItsCarAndRegistersItAsEnemyReserveOrTeamMate) {
  // Marker returns with the component already added, so the batch stays open until every flag is
  // set; the cars are looked for only after the frame that follows.
  Runtime::Get().BeginBatch();
  StadiumController& stadium = GameObject::Create("Stadium").AddComponent<StadiumController>();
  EnemySelfCreater& chaser = Marker("Chaser", {10, 0, 10}, 90);
  chaser.FollowPlayer = true;
  EnemySelfCreater& reserve = Marker("Reserve", {-10, 0, 10}, 0);
  reserve.IsReserve = true;
  reserve.isSemiFollowPlayer = true;
  EnemySelfCreater& mate = Marker("Mate", {0, 0, 30}, 180);
  mate.eneyVehicle = &AICarPrefab(AICarKind::TeamMate);
  mate.isPlayerAI = true;
  Runtime::Get().EndBatch();
  Frames(1);

  EXPECT_EQ(HudMenuManager::TotalEnemiesToKill, 2) << "reserves count too, the team-mate is no enemy";
  // The cars register in the order their markers were made: index 0 is the chaser, 1 the reserve,
  // 2 the team-mate.
  ASSERT_EQ(LevelOne().smartCarList.size(), 3u);
  TavikSmartAICar& first = *LevelOne().smartCarList[0];
  ExpectNear(first.transform().position(), {10, 1, 10}, 0.05f, "one unit above the marker");
  EXPECT_NEAR(first.transform().eulerAngles().y, 90.0f, 0.5f);
  EXPECT_TRUE(first.FollowPlayer);
  EXPECT_TRUE(first.enabled()) << "switched on in the level missions";
  EXPECT_TRUE(first.gameObject().activeSelf());

  TavikSmartAICar& second = *LevelOne().smartCarList[1];
  EXPECT_TRUE(second.isSemiFollowPlayer);
  EXPECT_FALSE(second.gameObject().activeSelf()) << "a reserve waits inactive";
  ASSERT_EQ(manager->reserveEnemiesList.size(), 1u);
  EXPECT_EQ(manager->reserveEnemiesList[0].get(), &second.gameObject());

  TavikSmartAICar& third = *LevelOne().smartCarList[2];
  EXPECT_TRUE(third.isPlayerAI);
  EXPECT_FALSE(third.FollowPlayer);
  EXPECT_EQ(stadium.playerAICar.get(), &third) << "the stadium knows the player's team-mate";
}

TEST_F(EnemySelfCreaterTest, AMarkerWithoutACarStillCountsAndSaysSo) {
  Runtime::Get().BeginBatch();
  Marker("Empty", {0, 0, 10}, 0).eneyVehicle = nullptr;
  Runtime::Get().EndBatch();
  Frames(1);
  // The marker itself raises the count, so the total is 1 although no car exists and the list of
  // cars stays empty.
  EXPECT_EQ(HudMenuManager::TotalEnemiesToKill, 1);
  EXPECT_TRUE(LevelOne().smartCarList.empty());
  EXPECT_TRUE(Logged("has no car to create"));
}

TEST_F(EnemySelfCreaterTest, ThreeFatalRamsCountOneKillAndTheWreckIsClearedAway) {
  Runtime::Get().BeginBatch();
  GameObject::Create("PlayerDamage").AddComponent<PlayerDamage>().damage = 150.0f;
  Marker("Target", {0, 0, 20}, 0);
  Marker("Other", {20, 0, 20}, 0);  // the level is not won by the first kill
  Runtime::Get().EndBatch();
  Frames(1);
  TavikSmartAICar& car = *LevelOne().smartCarList[0];
  ExplosionController& explosion = *car.explosionController;
  // A copy of the handles, because they are checked long after the car has blown up. A handle
  // whose object is destroyed tests false, which is how the checks below see a piece go.
  const std::vector<Handle<GameObject>> debris = explosion.partsToExplode;
  ASSERT_GE(debris.size(), 2u);

  // Each hit is meant to be fatal by itself, so the second and third strike a car that is already
  // dead and must not raise the count past 1.
  for (int i = 0; i < 3; ++i) car.doDamage(PlayerDamage::instance->damage);
  EXPECT_EQ(hud->TotalEnemiesKilled, 1);
  EXPECT_FALSE(car.gameObject().activeSelf()) << "the intact car is hidden";
  for (const Handle<GameObject>& piece : debris) {
    ASSERT_TRUE(piece);
    // activeInHierarchy needs every parent to be active as well, so a piece still hanging under
    // the hidden car would fail here.
    EXPECT_TRUE(piece->activeInHierarchy()) << "debris flies free of the hidden car";
  }

  // Piece k is destroyed about 10 + 0.5 k seconds after the blast. A stop at 10.1 falls between
  // the first piece at 10 and the second at 10.5.
  RunGameSeconds(10.1);
  EXPECT_FALSE(debris[0]) << "the first piece goes at the clean-up";
  ASSERT_TRUE(debris[1]);
  // Hidden already at the clean-up, though it is destroyed only at its own turn.
  EXPECT_FALSE(debris[1]->activeSelf());
  RunGameSeconds(0.5);
  EXPECT_FALSE(debris[1]) << "the next half a second later";
  // Half a second more for each piece outlasts the rest: with 6 pieces the run goes from 10.6 to
  // 13.6 seconds, past the last one at 12.5.
  RunGameSeconds(0.5 * static_cast<double>(debris.size()));
  for (const Handle<GameObject>& piece : debris) EXPECT_FALSE(piece);
}
}  // namespace
