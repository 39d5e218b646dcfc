// The level set-up and the spawning: which level, theme and scenery a match
// activates, how spawn points are chosen around the player's car, reserves
// and destroyed opponents brought in after their delays (each with its own
// enemy and point), and the rate-limited sounds on the match clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "combat/ObjectPool.h"
#include "platform/core/Prefab.h"
#include "VectorExpect.h"
#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "scenes/ProfileTemplate.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"

namespace {
using Mode = MConstants::GAME_MODES;

// Tests set the mode, level number and profile first and then call BuildScene, because the manager
// makes its choices while the scene starts. Whatever a test changes afterwards, such as spawn
// points or the car's heading, acts only on later calls to the manager.
class LevelsManagerTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    MConstants::ResetToInitialValues();
  }
  void TearDown() override {
    MConstants::ResetToInitialValues();
    // The skybox is static and outlives the scene, so without this reset one test's sky would
    // still be set when the next one begins.
    RenderSettings::skybox.reset();
    RuntimeFixture::TearDown();
  }

  static GameObject& Point(const std::string& name, Vector3 at, Transform* parent = nullptr) {
    GameObject& o = GameObject::Create(name, parent);
    o.transform().SetPosition(at);
    return o;
  }

  // Needs root to be set, since each level hangs below it. The level gets one spawn point as its
  // own child, so a test can tell from the point's parent which level supplied the manager's list.
  Level& MakeLevel(const std::string& name, EnvSetting theme) {
    GameObject& object = GameObject::Create(name, &root->transform());
    Level& level = object.AddComponent<Level>();
    level.levelEnvSetting = theme;
    level.SpwanPoints.push_back(Point(name + " spawn", {30, 0, 30}, &object.transform()));
    // All levels start switched off, so the one found active later was switched on by the manager.
    object.SetActive(false);
    return level;
  }

  /// A match scene with every level, three theme sceneries, the level ground
  /// with one themed renderer, and the player's car at the origin heading +z.
  void BuildScene(EnvSetting theme = EnvSetting::SCIFI) {
    // The batch holds back start-up until EndBatch. The manager is added before its lists, scenery
    // and player are filled in, and would otherwise start with nothing to choose from.
    Runtime::Get().BeginBatch();
    root = &GameObject::Create("Stadium");
    manager = &root->AddComponent<LevelsManager>();
    for (int n = 1; n <= MConstants::MaxLevelNumbers; ++n) {
      // Level n sits at index n - 1, which is why tests reach soccer level 2 as
      // SoccerModeLevels[1].
      manager->Levels.push_back(MakeLevel("Level" + std::to_string(n), theme));
      manager->SoccerModeLevels.push_back(MakeLevel("Soccer" + std::to_string(n), theme));
    }
    manager->freeLevel = MakeLevel("Free", theme);
    for (int k = 0; k < 3; ++k) {
      manager->SoccerEnvList.push_back(GameObject::Create("Theme" + std::to_string(k)));
      // Each theme gets a material object of its own, so comparing pointers shows which index the
      // manager applied.
      themeMaterials[k] = std::make_shared<Material>();
      skies[k] = std::make_shared<Material>();
      manager->levelMaterial.push_back(themeMaterials[k]);
      manager->levelSkyboxMaterial.push_back(skies[k]);
    }
    GameObject& derby = GameObject::Create("LevelGround");
    manager->derbyEnv = derby;
    GameObject& ground = GameObject::Create("Ground", &derby.transform());
    ground.AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Plane));
    groundRenderer = &ground.AddComponent<MeshRenderer>(std::make_shared<Material>());
    manager->EnvMeshList.push_back(*groundRenderer);
    GameObject& freeScenery = GameObject::Create("FreeScenery");
    freeScenery.SetActive(false);
    manager->freeModeLevel = freeScenery;
    car = &Point("Player", Vector3::zero());
    manager->player = *car;
    sounds = &root->AddComponent<AudioSource>();
    manager->effectAudioSource = *sounds;
    manager->zombieHitSound = &SynthesizedClips::Get().zombieRoar;
    manager->playerHitSound = &SynthesizedClips::Get().crash;
    Runtime::Get().EndBatch();
  }

  /// Spawn points of the current level, replacing the default one.
  void UseSpawnPoints(std::initializer_list<Vector3> points) {
    // Call this after BuildScene, because start-up fills the list from the chosen level. The order
    // given matters: of two points equally near, the earlier one is taken.
    manager->SpwanPoints.clear();
    for (Vector3 p : points) manager->SpwanPoints.push_back(Point("spawn", p));
  }
  GameObject& Reserve(const std::string& name) {
    // Parked far behind the car, away from the spawn points the tests use, so a changed position
    // proves that the manager moved it. Reserves are brought in in the order they are added here.
    GameObject& e = Point(name, {0, 0, -200});
    e.SetActive(false);
    manager->reserveEnemiesList.push_back(e);
    return e;
  }

  // These raw pointers belong to the scene built last. After a Runtime reset they must not be used
  // until BuildScene has set them again.
  GameObject* root = nullptr;
  LevelsManager* manager = nullptr;
  GameObject* car = nullptr;
  MeshRenderer* groundRenderer = nullptr;
  AudioSource* sounds = nullptr;
  std::shared_ptr<Material> themeMaterials[3], skies[3];
};

// METAL is index 2 in the theme lists, hence the checks against k == 2 and entry 2. Free mode
// ignores level number 9. The soccer case creates no player profile and so shows the level's own
// theme.
TEST_F(LevelsManagerTest, EachModeActivatesItsLevelWithItsThemeAndScenery) {
  struct Case {
    Mode mode;
    int levelNumber;
    const char* level;  // the one level object left active
    bool themeScenery, levelGround, freeScenery, themedGround;
  } cases[] = {
      {Mode::FREE, 9, "Free", true, false, true, false},
      {Mode::SOCCER_MODE, 3, "Soccer3", true, false, false, false},
      {Mode::LEVEL, 15, "Level15", false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Clears the previous case's scene, so that the count of active levels below covers a single
    // build.
    Runtime::Get().Reset();
    RenderSettings::skybox.reset();
    MConstants::CurrentGameMode = c.mode;
    MConstants::CurrentLevelNumber = c.levelNumber;
    BuildScene(EnvSetting::METAL);
    EXPECT_EQ(LevelsManager::instance.get(), manager);
    int active = 0;
    for (GameObject* o : Runtime::Get().objects())
      if (o->GetComponent<Level>() && o->activeSelf()) {
        ++active;
        EXPECT_EQ(o->name, c.level);
      }
    EXPECT_EQ(active, 1);
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(manager->SoccerEnvList[k]->activeSelf(), c.themeScenery && k == 2) << "theme " << k;
    EXPECT_EQ(manager->derbyEnv->activeSelf(), c.levelGround);
    EXPECT_EQ(manager->freeModeLevel->activeSelf(), c.freeScenery);
    EXPECT_EQ(groundRenderer->material == themeMaterials[2], c.themedGround);
    EXPECT_EQ(RenderSettings::skybox == skies[2], c.themedGround);
    ASSERT_EQ(manager->SpwanPoints.size(), 1u);
    EXPECT_EQ(manager->SpwanPoints[0]->transform().parent()->gameObject().name, c.level);
  }
}

// With a profile, arena n shows scenery n - 1: arena 2 gives theme 1 and arena 3 gives theme 2. A
// locked arena 3 and the unknown arena 7 both fall back to theme 0.
TEST_F(LevelsManagerTest, ASoccerPitchWearsTheArenaItIsPlayedInAndALockedArenaIsNeverDrawn) {
  struct Case {
    int environment;
    bool owned;
    int theme;  // the scenery shown
  } cases[] = {{2, true, 1}, {3, true, 2}, {3, false, 0}, {1, true, 0}, {7, true, 0}};
  for (const Case& c : cases) {
    Runtime::Get().Reset();
    // The profile has to exist and be filled in before BuildScene, since the scenery is picked
    // during start-up.
    CreatePlayerDataController();
    PlayerDataSerializeable& profile = PlayerDataController::Instance->playerData;
    profile.CurrentEnvironment = c.environment;
    // Arena 1 stays unlocked in every case, so there is always an owned arena to fall back on.
    // With owned false, all the others are locked.
    for (PlayerEnvironment& env : profile.envioronmentList) env.isLocked = env.ID != 1 && !c.owned;
    MConstants::CurrentGameMode = Mode::SOCCER_MODE;
    MConstants::CurrentLevelNumber = 3;
    BuildScene(EnvSetting::METAL);  // the level's own theme does not count in soccer
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(manager->SoccerEnvList[k]->activeSelf(), k == c.theme) << "arena " << c.environment << ", theme " << k;
  }
}

// Built by hand because BuildScene always adds a themed renderer. Here EnvMeshList stays empty
// while all three sky materials are present, so it is the missing renderer, not a missing sky,
// that leaves the scene's sky alone.
TEST_F(LevelsManagerTest, LevelModeWithoutThemedRenderersKeepsTheScenesSky) {
  MConstants::CurrentGameMode = Mode::LEVEL;
  auto sky = std::make_shared<Material>();
  RenderSettings::skybox = sky;
  Runtime::Get().BeginBatch();
  GameObject& object = GameObject::Create("Levels");
  LevelsManager& m = object.AddComponent<LevelsManager>();
  m.levelSkyboxMaterial = {std::make_shared<Material>(), std::make_shared<Material>(), std::make_shared<Material>()};
  for (int n = 1; n <= 15; ++n) m.Levels.push_back(GameObject::Create("L").AddComponent<Level>());
  Runtime::Get().EndBatch();
  EXPECT_EQ(RenderSettings::skybox, sky);
}

// Covers both ends of the ranges: level 16 is one past the last, level 0 is below the first, and
// themes 3 and -1 lie on either side of 0 to 2.
TEST_F(LevelsManagerTest, ALevelNumberOrThemeOutsideTheListsIsLoggedAndNothingIsReadPastTheirEnds) {
  struct Case {
    Mode mode;
    int levelNumber;
    int theme;
    const char* logged;
  } cases[] = {
      {Mode::LEVEL, 16, 0, "Levels has no level 16"},
      {Mode::SOCCER_MODE, 0, 0, "SoccerModeLevels has no level 0"},
      {Mode::LEVEL, 4, 3, "levelMaterial has no entry for theme 3"},
      {Mode::SOCCER_MODE, 4, -1, "SoccerEnvList has no entry for theme -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    Runtime::Get().Reset();
    log.clear();
    MConstants::CurrentGameMode = c.mode;
    MConstants::CurrentLevelNumber = c.levelNumber;
    BuildScene(static_cast<EnvSetting>(c.theme));
    EXPECT_TRUE(Logged(c.logged));
    if (c.theme < 0 || c.theme > 2) {
      // The sceneries are created active, so finding them all off shows that a theme outside the
      // list still switches every one off.
      for (const Handle<GameObject>& scenery : manager->SoccerEnvList) EXPECT_FALSE(scenery->activeSelf());
    }
  }
  // Free mode reads neither numbered list, whatever the number.
  Runtime::Get().Reset();
  log.clear();
  MConstants::CurrentGameMode = Mode::FREE;
  MConstants::CurrentLevelNumber = 40;
  BuildScene();
  EXPECT_TRUE(log.empty());
  EXPECT_NE(manager->CurrentLevel(), nullptr);
}

// Both limits are strict, and among the points that pass, the nearest wins, with the earlier entry
// taken on a tie. A point at 12 units but 10 degrees off is skipped, and the one at 40 units and
// 100 degrees is returned.
TEST_F(LevelsManagerTest, APointOffTheHeadingMustLieFartherThanTenUnitsAndMoreThanFortyDegreesOff) {
  BuildScene();
  const float rad = 3.14159265f / 180.0f;
  // Builds a point from its distance and its angle off +z, positive towards +x: at(20, 90) is
  // about (20, 0, 0), to the car's right.
  auto at = [&](float distance, float degrees) {
    return Vector3{std::sin(degrees * rad), 0, std::cos(degrees * rad)} * distance;
  };
  struct Case {
    const char* what;
    std::vector<Vector3> points;
    int chosen;  // index, -1: none
  } cases[] = {
      {"exactly 10 units behind", {{0, 0, -10}}, -1},
      {"just over 10 units behind", {{0, 0, -10.01f}}, 0},
      {"exactly 40 degrees off", {at(20, 40)}, -1},
      {"exactly 40 degrees off to the left", {at(20, -40)}, -1},
      {"just over 40 degrees off", {at(20, 40.1f)}, 0},
      {"straight ahead", {{0, 0, 30}}, -1},
      {"the nearest wins", {at(30, 90), at(15, 120), at(25, 180)}, 1},
      {"the first of two equally near", {at(20, 90), at(20, -90)}, 0},
      {"a nearer point ahead does not hide a farther one", {at(12, 10), at(40, 100)}, 1},
      {"all near or ahead", {{0, 0, 5}, at(50, 20), at(8, 170)}, -1},
      {"no points", {}, -1},
  };
  for (const Case& c : cases) {
    std::vector<Handle<GameObject>> points;
    for (Vector3 p : c.points) points.push_back(Point("p", p));
    GameObject* chosen = manager->GetPointNotInFront(points);
    EXPECT_EQ(chosen, c.chosen < 0 ? nullptr : points[c.chosen].get()) << c.what;
  }
  // The heading is the car's: turned right, "behind" turns with it.
  car->transform().SetEulerAngles({0, 90, 0});
  // After the quarter turn the car faces +x, so the east point is dead ahead and the north one is
  // 90 degrees off. Before the turn the answer would have been the east point.
  std::vector<Handle<GameObject>> sides = {Point("east", {30, 0, 0}), Point("north", {0, 0, 30})};
  EXPECT_EQ(manager->GetPointNotInFront(sides), sides[1].get());
}

// The point (4, 0, 8) has squared distance 16 + 64 = 80 and lies about 27 degrees off, so distance
// alone rejects it; z = 8.01 gives about 80.16 and passes. A point at exactly 40 degrees is
// refused here and by GetPointNotInFront alike.
TEST_F(LevelsManagerTest, APointAheadMustLieFartherThanTheRootOfEightyAndWithinFortyDegrees) {
  BuildScene();
  struct Case {
    const char* what;
    Vector3 point;
    bool chosen;
  } cases[] = {
      {"at squared distance 80", {4, 0, 8}, false},
      {"just beyond", {4, 0, 8.01f}, true},
      {"exactly 40 degrees off", Vector3{std::sin(0.6981317f), 0, std::cos(0.6981317f)} * 20, false},
      {"behind", {0, 0, -20}, false},
  };
  for (const Case& c : cases) {
    std::vector<Handle<GameObject>> points = {Point("p", c.point)};
    EXPECT_EQ(manager->GetEnemyInFront(points) != nullptr, c.chosen) << c.what;
  }
  // The farther point is listed first, so returning the first match instead of the nearest would
  // fail.
  std::vector<Handle<GameObject>> two = {Point("far", {0, 0, 40}), Point("near", {1, 0, 15})};
  EXPECT_EQ(manager->GetEnemyInFront(two), two[1].get()) << "the nearest";
}

// GetClosestEnemy draws at random and does not compare distances; the three points even share one
// position. With an even draw, the chance of missing an entry in 200 tries is negligible.
TEST_F(LevelsManagerTest, ARandomPointIsAnyEntryAndAnEmptyListGivesNone) {
  BuildScene();
  EXPECT_EQ(manager->GetClosestEnemy({}), nullptr);
  std::vector<Handle<GameObject>> points = {Point("a", {}), Point("b", {}), Point("c", {})};
  bool seen[3] = {};
  for (int i = 0; i < 200; ++i) {
    GameObject* p = manager->GetClosestEnemy(points);
    for (int k = 0; k < 3; ++k) seen[k] |= p == points[k].get();
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(LevelsManagerTest, AReserveEnemyComesInHalfASecondLaterAtAPointOffTheCarsHeading) {
  MConstants::CurrentGameMode = Mode::LEVEL;
  BuildScene();
  // The first point is straight ahead and is ruled out. Of the other two, (-30, 0, 5) is about 30
  // units away and the last one 60, so the nearer is expected.
  UseSpawnPoints({{0, 0, 40}, {-30, 0, 5}, {0, 0, -60}});
  GameObject& first = Reserve("first");
  GameObject& second = Reserve("second");
  manager->SpanEnemy();
  RunGameSeconds(0.45);
  EXPECT_FALSE(first.activeSelf()) << "not before 0.5 s";
  // A reserve stays in the list until its delay has run out; it is removed when it enters, not
  // when it is requested.
  EXPECT_EQ(manager->reserveEnemiesList.size(), 2u);
  RunGameSeconds(0.06);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_FALSE(second.activeSelf());
  ExpectNear(first.transform().position(), {-30, 0, 5});
  ASSERT_EQ(manager->reserveEnemiesList.size(), 1u);
  EXPECT_EQ(manager->reserveEnemiesList[0].get(), &second);
}

// The requests fall at 0 s and 0.2 s, so the enemies are due at 0.5 s and 0.7 s, and the checks
// run at 0.52 s and 0.72 s. The first two points are equally far from the car, so the second
// request must pass over the one already taken.
TEST_F(LevelsManagerTest, TwoRequestsWithinTheDelayBringInTwoEnemiesAtTwoPoints) {
  MConstants::CurrentGameMode = Mode::LEVEL;
  BuildScene();
  UseSpawnPoints({{-30, 0, 5}, {30, 0, 5}, {0, 0, -40}});
  GameObject& first = Reserve("first");
  GameObject& second = Reserve("second");
  manager->SpanEnemy();
  RunGameSeconds(0.2);
  manager->SpanEnemy();
  RunGameSeconds(0.32);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_FALSE(second.activeSelf()) << "the second keeps its own 0.5 s";
  RunGameSeconds(0.2);
  EXPECT_TRUE(second.activeSelf());
  EXPECT_TRUE(manager->reserveEnemiesList.empty());
  ExpectNear(first.transform().position(), {-30, 0, 5});
  ExpectNear(second.transform().position(), {30, 0, 5});  // the next point, not the one the first took

  // With no reserve left a request only picks a point.
  manager->SpanEnemy();
  EXPECT_EQ(Runtime::Get().pendingTimedCalls(), 0u);
}

// The requests at 0 s and 0.3 s fall due at 1.0 s and 1.3 s, checked at 1.02 s and 1.32 s. Each
// request has to keep its own opponent and point while the other is still waiting.
TEST_F(LevelsManagerTest, EveryDestroyedOpponentComesBackASecondLaterAtItsOwnPoint) {
  BuildScene();
  UseSpawnPoints({{-30, 0, 5}, {30, 0, 5}});
  GameObject& a = Point("a", {1, 0, 1});
  GameObject& b = Point("b", {2, 0, 2});
  a.SetActive(false);
  b.SetActive(false);
  manager->SpawnSpecialEnemy(a);
  RunGameSeconds(0.3);
  manager->SpawnSpecialEnemy(b);
  RunGameSeconds(0.72);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  RunGameSeconds(0.3);
  EXPECT_TRUE(b.activeSelf()) << "the first request does not swallow the second";
  ExpectNear(a.transform().position(), {-30, 0, 5});
  ExpectNear(b.transform().position(), {30, 0, 5});
}

// The position is sought in order: a spawn point, then one of the current level's
// enemyResetPositions, then the opponent's present place. The opponent returns in each case, so an
// empty list never keeps it off the field.
TEST_F(LevelsManagerTest, WithoutSpawnPointsAnOpponentUsesAKickOffPoseOrComesBackWhereItStands) {
  MConstants::CurrentGameMode = Mode::SOCCER_MODE;
  MConstants::CurrentLevelNumber = 2;
  BuildScene();
  manager->SpwanPoints.clear();
  Level& level = *manager->SoccerModeLevels[1];
  level.enemyResetPositions.push_back(Point("kick-off", {0, 0.5f, 30}));
  GameObject& a = Point("a", {5, 0, 5});
  a.SetActive(false);
  manager->SpawnSpecialEnemy(a);
  RunGameSeconds(1.02);
  EXPECT_TRUE(a.activeSelf());
  ExpectNear(a.transform().position(), {0, 0.5f, 30});

  level.enemyResetPositions.clear();
  a.SetActive(false);
  manager->SpawnSpecialEnemy(a);
  RunGameSeconds(1.02);
  EXPECT_TRUE(a.activeSelf());
  ExpectNear(a.transform().position(), {0, 0.5f, 30});  // where it stood

  // Neither spawn operation reads past an empty list.
  GameObject& reserve = Reserve("reserve");
  manager->SpanEnemy();
  manager->SpanEnemy(reserve);
  manager->SpanHealthKit();
  manager->SpawnMissileKit();
  // With no point to use, neither SpanEnemy call may leave a delayed entry behind, and the reserve
  // keeps its parked position.
  EXPECT_EQ(Runtime::Get().pendingTimedCalls(), 0u);
  ExpectNear(reserve.transform().position(), {0, 0, -200});
}

TEST_F(LevelsManagerTest, HitSoundsAreRateLimitedOnTheMatchClockSoEveryMatchBehavesAlike) {
  // Two matches in one process: the second starts long after the first.
  for (int match = 0; match < 2; ++match) {
    SCOPED_TRACE("match " + std::to_string(match + 1));
    // Loading through SceneManager restarts the time since level load, and the scene function
    // builds a new manager and audio source, so the sound count begins at zero in each match.
    SceneManager::Register("Match", [this] { BuildScene(); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("Match"));
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
    manager->PlayZombieHitSound();
    EXPECT_EQ(sounds->oneShotCount(), 0) << "within 0.5 s of the match's start";
    RunGameSeconds(0.52);
    manager->PlayZombieHitSound();
    manager->PlayZombieHitSound();
    EXPECT_EQ(sounds->oneShotCount(), 1) << "once, then not again within 0.5 s";
    RunGameSeconds(0.52);
    manager->PlayZombieHitSound();
    EXPECT_EQ(sounds->oneShotCount(), 2);
    RunGameSeconds(0.82);
    manager->PlayPlayerHitSound();
    manager->PlayPlayerHitSound();
    EXPECT_EQ(sounds->oneShotCount(), 3) << "the player-hit sound has its own 0.8 s";
    // Lets the process run well past the first match. Limits kept on a clock that does not restart
    // would make the second match's opening checks come out differently.
    RunGameSeconds(30.0);
  }
}

TEST_F(LevelsManagerTest, AMatchDropsOneHealthPickupAheadOfTheCarTheFirstTimeAPointLiesAhead) {
  MConstants::CurrentGameMode = Mode::LEVEL;
  BuildScene();
  const Prefab* pack = Prefab::Find("HealthPack");
  // The prefab registry may already hold a HealthPack. An empty builder is enough otherwise,
  // because only the object's name, state and position are checked.
  if (!pack) pack = &Prefab::Register("HealthPack", [](GameObject&) {});
  ObjectPool& pool = GameObject::Create("Pool").AddComponent<ObjectPool>();
  pool.objectPrefabs = {pack};
  // Three copies are buffered, so finding a single pack later is due to the manager's limit and
  // not to an exhausted pool.
  pool.amountToBuffer = {3};
  Frames(1);  // the pool fills when the scene starts
  auto dropped = [] {
    std::vector<GameObject*> out;
    // Matches on the start of the name, and counts only active objects, which leaves out the
    // copies still waiting in the pool.
    for (GameObject* o : Runtime::Get().objects())
      if (o->name.rfind("HealthPack", 0) == 0 && o->activeInHierarchy()) out.push_back(o);
    return out;
  };

  // One point is behind and the other 90 degrees to the right. This failed request must not use up
  // the match's single pickup.
  UseSpawnPoints({{0, 0, -30}, {40, 0, 0}});  // nothing ahead of the car
  manager->SpanHealthKit();
  EXPECT_TRUE(dropped().empty()) << "no point ahead: nothing yet";
  UseSpawnPoints({{0, 0, -30}, {3, 0, 25}});
  manager->SpanHealthKit();
  manager->SpanHealthKit();
  // Turning round puts (0, 0, -30) ahead, so the last request has a valid point and is still
  // refused.
  car->transform().SetEulerAngles({0, 180, 0});
  manager->SpanHealthKit();
  const auto packs = dropped();
  ASSERT_EQ(packs.size(), 1u) << "one per match, however often health runs low";
  ExpectNear(packs[0]->transform().position(), {3, 0, 25});
}

// The opponent returns after 1 s and the win is checked 2 s after that, so the results must be
// hidden at 2.9 s and shown at 3.1 s.
TEST_F(LevelsManagerTest, AnOpponentBackOnTheFieldChecksTheSoccerWinTwoSecondsLater) {
  MConstants::CurrentGameMode = Mode::SOCCER_MODE;
  MConstants::CurrentLevelNumber = 4;
  BuildScene();
  Level& level = *manager->SoccerModeLevels[3];
  // One goal and no destroyed cars are enough to win, so the score set below decides the match by
  // itself.
  level.minimumGoals = 1;
  level.minimumCarsToDestroy = 0;
  HudMenuManager& hud = GameObject::Create("HUD").AddComponent<HudMenuManager>();
  GameObject& results = GameObject::Create("Results");
  results.SetActive(false);
  hud.gameOverMenu = results;
  GameObject& opponent = Point("opponent", {});
  opponent.SetActive(false);
  Frames(1);  // the HUD's first score refresh: not won yet
  // Set only after the first refresh, which would otherwise see the goal and could end the match
  // before the opponent's return is tested.
  hud.playerScore = 1;  // a goal whose replay has not refreshed the score
  manager->SpawnSpecialEnemy(opponent);
  RunGameSeconds(2.9);
  EXPECT_TRUE(opponent.activeSelf());
  EXPECT_FALSE(results.activeSelf()) << "not before 1 s + 2 s";
  RunGameSeconds(0.2);
  EXPECT_TRUE(results.activeSelf());
  EXPECT_TRUE(MConstants::isPlayerWin);
}
}  // namespace
