// The player-car director: spawning, the resets after a goal, a revive and a
// death, the kick, switching cars and the small scene operations.
#include <gtest/gtest.h>

#include <climits>

#include "MatchSceneFixture.h"
#include "VectorExpect.h"
#include "combat/ExplosionController.h"
#include "combat/MissileShoot.h"
#include "platform/anim/Follower.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarControls.h"
#include "scenes/ProfileTemplate.h"
#include "state/PlayerDataController.h"

namespace {
using Mode = MConstants::GAME_MODES;

// The tests share one pattern: BuildScene lays out the scene, the test changes what it needs, and
// the first Frames(1) lets the director spawn the car from those settings. Anything the spawn must
// see has to be set before that frame, and Player() and PlayerCar() are of use only after it.
class Zelk_DemoTest : public MatchSceneFixture {};

TEST_F(Zelk_DemoTest, TheProfilesVehicleNumberPicksTheTemplateOneBelowIt) {
  CreatePlayerDataController();
  // Entry 2 has to be unlocked, because a profile that selects a locked car is given the owned one
  // instead.
  PlayerDataController::Instance->playerData.CarsList[2].isLocked = false;  // bought
  PlayerDataController::Instance->playerData.CurrentSelectedVehicle = 3;
  BuildScene();
  // The scene's own index starts at 0, so the 2 expected below can only come from the profile:
  // vehicle 3 minus one.
  director->selectedCarIndex = 0;
  Frames(1);
  EXPECT_EQ(director->selectedCarIndex, 2);
  ASSERT_TRUE(director->Player);
  EXPECT_EQ(Player().name, "Bulldog(Clone)") << "vehicle 3 is entry 2 of the garage";
}

TEST_F(Zelk_DemoTest, WithoutAProfileTheScenesIndexIsUsedAndTheFunPresetIsSet) {
  // The preset outlives a single scene, so it is put to a known value before the spawn writes it.
  CarSettings::handlingPreset = 0;
  BuildScene();
  director->selectedCarIndex = 3;
  Frames(1);
  EXPECT_EQ(Player().name, "Viper(Clone)");
  EXPECT_EQ(CarSettings::handlingPreset, static_cast<int>(HandlingPreset::Fun));
}

TEST_F(Zelk_DemoTest, TheCarStartsOneUnitAboveTheCurrentLevelsSpawnPoseTurnedLikeIt) {
  struct Case {
    Mode mode;
    int levelNumber;
    // The list is 0 for level mode, 1 for soccer and 2 for free mode. n counts levels from 1,
    // except in free mode, which has the single entry 0 and ignores the level number, here 9.
    int list, n;  // where the spawn pose must come from
  } cases[] = {
      {Mode::LEVEL, 7, 0, 7},        {Mode::SOCCER_MODE, 2, 1, 2}, {Mode::FREE, 9, 2, 0},
      {Mode::LEVEL, 20, 0, 15},  // above the last level: lowered to it
  };
  for (const Case& c : cases) {
    // gtest calls SetUp once per test, so each round empties the runtime and calls it again by
    // hand. The mode and level are set after that and before the scene is built.
    Runtime::Get().Reset();
    SetUp();
    MConstants::CurrentGameMode = c.mode;
    MConstants::CurrentLevelNumber = c.levelNumber;
    BuildScene();
    Frames(1);
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + ", level " + std::to_string(c.levelNumber));
    // The assertion ends the test here when no car was spawned, since the checks below go through
    // the car.
    ASSERT_TRUE(director->Player);
    // Read before any game step moves the car.
    ExpectNear(Player().transform().position(), SpawnOf(c.list, c.n) + Vector3::up(), 0.02f);
    EXPECT_NEAR(Player().transform().eulerAngles().y, SpawnYaw(c.n), 0.1f);
    EXPECT_TRUE(PlayerCar().canControl);
    EXPECT_EQ(manager->player.get(), &Player());
    EXPECT_EQ(chase->target(), &Player().transform());
  }
  // This reads what the last round left behind, so the case with level 20 must stay last in the
  // table.
  EXPECT_EQ(MConstants::CurrentLevelNumber, 15) << "the lowered number stays in the session";
}

TEST_F(Zelk_DemoTest, TheAIsAimPointRidesOnTheCarInLevelModeAndOnTheBallOtherwise) {
  for (Mode mode : {Mode::LEVEL, Mode::SOCCER_MODE, Mode::FREE}) {
    Runtime::Get().Reset();
    SetUp();
    MConstants::CurrentGameMode = mode;
    BuildScene();
    Frames(1);
    SCOPED_TRACE(static_cast<int>(mode));
    if (mode == Mode::LEVEL) {
      // In level mode the aim point becomes a child of the car and so moves with it; the ball is
      // not used and stays inactive.
      EXPECT_EQ(target->transform().parent(), &Player().transform());
      EXPECT_FALSE(ball->activeSelf());
    } else {
      EXPECT_EQ(target->transform().parent(), &ball->transform());
      EXPECT_TRUE(ball->activeSelf());
      const int list = mode == Mode::FREE ? 2 : 1;
      const int n = mode == Mode::FREE ? 0 : MConstants::CurrentLevelNumber;
      ExpectAtKickOff(ball->transform().position(), KickOffOf(list, n), 0.05f);
    }
    // A zero local position means the aim point sits exactly on its parent's origin, with no
    // offset kept from where it stood before.
    ExpectNear(target->transform().localPosition(), Vector3::zero());
  }

  // Without the aim point the ball still goes to its kick-off spot, and the gap is reported.
  Runtime::Get().Reset();
  SetUp();
  MConstants::CurrentGameMode = Mode::SOCCER_MODE;
  BuildScene();
  // The aim point is removed after the scene is built but before the first frame, so the
  // director's spawn already has to do without it.
  Destroy(*target);
  Frames(1);
  EXPECT_TRUE(ball->activeSelf());
  ExpectAtKickOff(ball->transform().position(), KickOffOf(1, MConstants::CurrentLevelNumber), 0.05f);
  EXPECT_TRUE(Logged("no PlayerTarget"));
}

TEST_F(Zelk_DemoTest, ACarAlreadyDrivenInTheSceneGivesItsPlaceAndIsReplaced) {
  BuildScene();
  GameObject& old = Instantiate(*PlayerCarPrefabs()[0], {30, 0, 30}, Quaternion::Euler(0, 45, 0));
  // Having control is what marks this car as the driven one. The second car is left without it,
  // counts as parked and must survive.
  old.GetComponent<CarController>()->canControl = true;
  GameObject& parked = Instantiate(*PlayerCarPrefabs()[1], {-30, 0, 30});
  Frames(1);
  // The new car takes over the old one's place and heading, raised by the usual one unit: y 0
  // becomes 1.
  ExpectNear(Player().transform().position(), {30, 1, 30}, 0.02f);
  EXPECT_NEAR(Player().transform().eulerAngles().y, 45.0f, 0.1f);
  // One more frame gives the removal of the old car time to take effect before the cars are
  // counted. The two left are the new car and the parked one.
  Frames(1);
  EXPECT_EQ(CarController::FindAll().size(), 2u) << "the old player car is gone, the parked one stays";
  EXPECT_TRUE(parked.activeSelf());
}

TEST_F(Zelk_DemoTest, ASpawnPoseAtTheOriginIsReplacedByTheChaseCamerasPose) {
  BuildScene();
  const int n = MConstants::CurrentLevelNumber;
  // Level numbers start at 1 and this list at 0, hence n - 1. A position of exactly zero is
  // treated as a spawn pose that was never set.
  manager->SoccerModeLevels[n - 1]->LastKnownPosition->transform().SetPosition(Vector3::zero());
  chase->transform().SetPositionAndRotation({5, 3, -7}, Quaternion::Euler(0, 60, 0));
  Frames(1);
  // The camera stands at y 3 and the car starts one unit above it, at y 4.
  ExpectNear(Player().transform().position(), {5, 4, -7}, 0.02f);
  EXPECT_NEAR(Player().transform().eulerAngles().y, 60.0f, 0.1f);
}

TEST_F(Zelk_DemoTest, AnIndexOutsideTheGarageCreatesNoCar) {
  BuildScene();
  // The garage's entries run from 0 to 4, so 5 is the first index past the end. With no profile
  // there is no owned car to fall back on, and the spawn gives up with a log message.
  director->selectedCarIndex = 5;
  Frames(1);
  EXPECT_FALSE(director->Player);
  EXPECT_TRUE(Logged("no car is created"));
  EXPECT_TRUE(CarController::FindAll().empty());
}

TEST_F(Zelk_DemoTest, ASelectionThatNamesNoOwnedCarDrivesTheOwnedOne) {
  // Vehicle numbers 1 to 5 match garage entries, so 0 and 6 are the nearest misses on either side.
  // INT_MIN covers the case where subtracting one before checking the range would overflow.
  for (int vehicle : {2, 0, -1, 6, INT_MIN, INT_MAX}) {  // 2: the Striker, still locked
    Runtime::Get().Reset();
    CreatePlayerDataController();
    PlayerDataController::Instance->playerData.CurrentSelectedVehicle = vehicle;
    BuildScene();
    Frames(1);
    ASSERT_TRUE(director->Player) << vehicle;
    EXPECT_EQ(Player().name, "Rookie(Clone)") << vehicle;
  }
}

TEST_F(Zelk_DemoTest, AfterAGoalBallAndCarAreBackAtKickOffAndAtRest) {
  BuildScene();
  Frames(1);
  // Car and ball are set moving first, so that the reset has both a place and a speed to undo.
  PlayerCar().gasInput = 1.0f;
  ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 5});
  ball->GetComponent<Rigidbody>()->SetAngularVelocity({0, 3, 0});
  Frames(60);
  director->resetStateAfterGoal();
  const int n = MConstants::CurrentLevelNumber;
  ExpectAtKickOff(ball->transform().position(), KickOffOf(1, n), 0.01f);
  ExpectNear(ball->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
  ExpectNear(ball->GetComponent<Rigidbody>()->angularVelocity(), Vector3::zero(), 1e-4f, "it stops spinning too");
  // The reset puts the car on the spawn pose itself, without the extra unit of height the first
  // spawn adds.
  ExpectNear(Player().transform().position(), SpawnOf(1, n), 0.01f);
  EXPECT_NEAR(Player().transform().eulerAngles().y, SpawnYaw(n), 0.1f);
  ExpectNear(PlayerCar().rigid()->velocity(), Vector3::zero());
}

TEST_F(Zelk_DemoTest, ARespawnableDeathExplodesAndBringsTheCarBackWithFullHealth) {
  BuildScene();
  Frames(1);
  PlayerCar().gasInput = 1.0f;
  Frames(60);
  // Full health is 100, so 120 takes it to zero or below in one blow.
  hud->doDamage(120.0f);  // fatal on a respawnable soccer level
  EXPECT_LE(hud->currentHealth, 0.0f);
  EXPECT_FALSE(Player().activeSelf()) << "the explosion hides the car";
  ExplosionController* blast = nullptr;
  // The car's own explosion hangs below the car, so one without a parent must be the copy made for
  // this death.
  for (ExplosionController* e : GameObject::FindObjectsOfType<ExplosionController>())
    if (!e->transform().parent()) blast = e;
  ASSERT_NE(blast, nullptr) << "a detached copy of the car's explosion went off";
  EXPECT_TRUE(blast->particle->activeSelf());
  for (const Handle<GameObject>& piece : blast->partsToExplode) {
    EXPECT_TRUE(piece->activeSelf());
    EXPECT_EQ(piece->transform().parent(), nullptr);
  }

  // The two waits bracket the delay of 1.5 s: at 1.4 s the car is still hidden, at 1.6 s it is
  // back.
  RunGameSeconds(1.4);
  EXPECT_FALSE(Player().activeSelf()) << "not before 1.5 s";
  RunGameSeconds(0.2);
  EXPECT_TRUE(Player().activeSelf());
  const int n = MConstants::CurrentLevelNumber;
  ExpectNear(Player().transform().position(), SpawnOf(1, n), 0.05f);
  EXPECT_LT(PlayerCar().rigid()->velocity().magnitude(), 1.0f) << "at rest but for settling on its springs";
  EXPECT_FLOAT_EQ(hud->currentHealth, 100.0f);
  EXPECT_FLOAT_EQ(hud->PlayerHealth->fillAmount, 1.0f) << "health bar full";
}

TEST_F(Zelk_DemoTest, TwoDeathsWithinTheDelayScheduleTwoReturns) {
  BuildScene();
  Frames(1);
  Runtime::Get().RunGameSeconds(1.5);  // past the car's arrival smoke and its timed calls
  director->reSpawnPlayer(true);
  RunGameSeconds(0.5);
  director->reSpawnPlayer(true);
  // The hidden car has no active explosion left to copy: one blast, two returns.
  EXPECT_EQ(Runtime::Get().pendingTimedCalls(), 2u + 1u) << "two returns and one explosion's clean-up";
}

TEST_F(Zelk_DemoTest, ACarWithoutAnExplosionStillComesBack) {
  BuildScene();
  Frames(1);
  // The car's explosions are switched off before the death, so the respawn finds none to copy.
  for (ExplosionController* e : Player().GetComponentsInChildren<ExplosionController>()) e->gameObject().SetActive(false);
  director->reSpawnPlayer(true);
  EXPECT_TRUE(Player().activeSelf()) << "no explosion: the car is not hidden";
  // The car stayed visible, so it is moved away by hand; only the timed return can put it back on
  // its spawn pose.
  Player().transform().SetPosition({40, 0, 40});
  RunGameSeconds(1.6);
  ExpectNear(Player().transform().position(), SpawnOf(1, MConstants::CurrentLevelNumber), 0.05f);
}

TEST_F(Zelk_DemoTest, KickingTheHeldBallPushesItForwardAndFreezesTheMagnetBriefly) {
  BuildScene();
  Frames(1);
  Player().transform().SetEulerAngles({0, 90, 0});  // facing +X
  // Without gravity the ball's velocity holds nothing but the push, so it can be compared
  // directly.
  ball->GetComponent<Rigidbody>()->useGravity = false;
  director->ShootBall();
  EXPECT_FALSE(MConstants::freezMagnet) << "no ball held: nothing happens";
  ExpectNear(ball->GetComponent<Rigidbody>()->velocity(), Vector3::zero());

  director->isPlayerContainBall = true;
  director->ShootBall();
  EXPECT_TRUE(MConstants::freezMagnet);
  const Vector3 v = ball->GetComponent<Rigidbody>()->velocity();
  // The car faces +X, so the push points along Vector3::right(). A bumperForce of 200, for
  // instance, would give 200 / 20 = 10 units per second.
  ExpectNear(v, Vector3::right() * (director->bumperForce / 20.0f), 0.05f);  // impulse / the ball's 20 kg
  // The checks fall at 0.18 s and 0.22 s, just either side of the 0.2 s freeze.
  RunGameSeconds(0.18);
  EXPECT_TRUE(MConstants::freezMagnet);
  RunGameSeconds(0.04);
  EXPECT_FALSE(MConstants::freezMagnet) << "the pull resumes 0.2 s later";
}

TEST_F(Zelk_DemoTest, SwitchingHandsControlToTheParkedCarWhereItStands) {
  BuildScene();
  GameObject& followerObject = GameObject::Create("Follower");
  Follower& follower = followerObject.AddComponent<Follower>();
  // The follower starts disabled, so finding it enabled after the switch shows that the switch
  // turned it on.
  follower.SetEnabled(false);
  director->PlayerFollower = follower;
  GameObject& parkedObject = Instantiate(*PlayerCarPrefabs()[4], {20, 0.3f, 20});
  CarController& parked = *parkedObject.GetComponent<CarController>();
  Frames(1);
  GameObject& first = Player();
  EXPECT_EQ(follower.target.get(), &first);
  EXPECT_EQ(MissileShoot::instance.get(), first.GetComponent<MissileShoot>()) << "the driven car's, not the parked one's";

  director->switchVehicle(parked);
  EXPECT_FALSE(first.activeSelf()) << "deactivated, not destroyed";
  EXPECT_TRUE(parked.canControl);
  EXPECT_EQ(chase->target(), &parkedObject.transform());
  EXPECT_EQ(follower.target.get(), &parkedObject);
  EXPECT_TRUE(follower.enabled());
  // The parked car is driven from where it stands; unlike a spawn or a reset, a switch does not
  // move it to a spawn pose.
  ExpectNear(parkedObject.transform().position(), {20, 0.3f, 20}, 0.01f);
  // Whatever acts on the player's car acts on the car being driven.
  EXPECT_EQ(director->Player.get(), &parkedObject);
  EXPECT_EQ(manager->player.get(), &parkedObject);
  EXPECT_EQ(GameObject::FindWithTag(Tags::Player), &parkedObject);
  EXPECT_EQ(MissileShoot::instance.get(), parkedObject.GetComponent<MissileShoot>());
  // If both sides were null the comparison above would still pass, so this makes sure there really
  // is a missile launcher.
  ASSERT_NE(MissileShoot::instance.get(), nullptr);
}

TEST_F(Zelk_DemoTest, AReviveResetsTheFollowedCarAndNeedsTheChaseCamera) {
  MConstants::CurrentGameMode = Mode::LEVEL;
  MConstants::CurrentLevelNumber = 4;
  BuildScene();
  Frames(1);
  Player().transform().SetPosition({10, 0, 10});
  // The car is both moved and hidden, so the revive has to reactivate it as well as put it back.
  Player().SetActive(false);
  director->ResetCar();
  EXPECT_TRUE(Player().activeSelf());
  ExpectNear(Player().transform().position(), SpawnOf(0, 4), 0.01f);
  EXPECT_NEAR(Player().transform().eulerAngles().y, SpawnYaw(4), 0.1f);

  // Without a chase camera nothing happens.
  Runtime::Get().Reset();
  SetUp();
  MConstants::CurrentGameMode = Mode::LEVEL;
  // The false argument builds the scene without the chase camera. The car still spawns, but
  // ResetCar then leaves it where it is.
  BuildScene(false);
  Frames(1);
  ASSERT_TRUE(director->Player) << "the camera steps of the spawn are skipped";
  Player().transform().SetPosition({10, 0, 10});
  director->ResetCar();
  ExpectNear(Player().transform().position(), {10, 0, 10}, 0.01f);
}

TEST_F(Zelk_DemoTest, ChoosingAPresetAppliesItAndReloadsTheScene) {
  int builds = 0;
  SceneManager::Register("PresetScene", [&] { ++builds; });
  // Loading the registered scene makes it the current one, so that a reload runs the builder above
  // and is counted.
  SceneManager::LoadSceneNow("PresetScene");
  BuildScene();
  Frames(1);
  struct Case {
    int index;
    // Presets 0 and 5 are the ends of the accepted range, 6 and -1 the first values outside it.
    bool applies;
  } cases[] = {{3, true}, {0, true}, {5, true}, {6, false}, {-1, false}};
  for (const Case& c : cases) {
    // 4 is not among the indices tried, so a rejected choice shows as an unchanged 4.
    CarSettings::handlingPreset = 4;
    const int before = builds;
    director->SelectBehavior(c.index);
    // SelectBehavior only takes effect together with InitBehavior, and the frame after them lets
    // the reload happen before the builds are counted.
    director->InitBehavior();
    Frames(1);
    EXPECT_EQ(CarSettings::handlingPreset, c.applies ? c.index : 4) << c.index;
    EXPECT_EQ(builds, before + (c.applies ? 1 : 0)) << c.index;
    if (c.applies) {
      BuildScene();  // the reload emptied the scene
      Frames(1);
    }
  }
}

TEST_F(Zelk_DemoTest, PauseShowsThePauseMenuAndQuitEndsTheLoop) {
  BuildScene();
  GameObject& pause = GameObject::Create("PauseMenu");
  pause.SetActive(false);
  director->PauseMenu = pause;
  Frames(1);
  // The operation is called by its name as a string, so renaming it breaks callers without a
  // compile error.
  EXPECT_TRUE(director->CallOperation("PauseGame"));
  EXPECT_TRUE(pause.activeSelf());
  // SelectVehicle takes the garage index itself, counted from 0, not the profile's vehicle number,
  // which is one higher.
  director->SelectVehicle(2);
  EXPECT_EQ(director->selectedCarIndex, 2);
  director->Quit();
  EXPECT_TRUE(Runtime::Get().quitRequested());
}

TEST_F(Zelk_DemoTest, AfterTheMatchTheControlsHandbrakeStopsTheCarWithNothingPressed) {
  BuildScene();
  CarControls& controls = GameObject::Create("DrivingControls").AddComponent<CarControls>();
  Frames(1);
  // Drive away by hand: the gas set before each step is what the step reads.
  for (int i = 0; i < 150; ++i) {
    PlayerCar().gasInput = 1.0f;
    Steps(1);
  }
  // The car must really be moving fast here, or the near-zero speed at the end would prove
  // nothing.
  ASSERT_GT(PlayerCar().speed(), 30.0f);
  controls.isHandBreakByGameOver = true;  // the results screen opened
  // No input is set during these six seconds, so the handbrake value read below comes from the
  // controls and their game-over flag.
  RunGameSeconds(6.0);
  EXPECT_FLOAT_EQ(PlayerCar().handbrakeInput, 1.0f);
  EXPECT_LT(PlayerCar().speed(), 1.0f) << "held by its handbrake behind the results screen";
}

TEST_F(Zelk_DemoTest, TheCarsHooksReachTheHud) {
  BuildScene();
  Frames(1);
  PlayerCar().gasInput = 1.0f;
  RunGameSeconds(2.0);
  EXPECT_GT(HudMenuManager::PlayerSpeed, 10.0f);
  // The HUD's speed is a copy of the car's own value in the same unit, so the two match without
  // any conversion.
  EXPECT_FLOAT_EQ(HudMenuManager::PlayerSpeed, PlayerCar().speed());
  // The car reaches the HUD through this named hook: 100 health minus 100 damage leaves exactly 0.
  EXPECT_TRUE(PlayerCar().CallOperation("sendCarDamage"));
  EXPECT_FLOAT_EQ(hud->currentHealth, 0.0f) << "the car's damage event costs 100 health";
}
}  // namespace
