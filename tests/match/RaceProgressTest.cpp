// Race progress in a small match scene: checkpoint chains with one live gate
// at a time and their guards against half-built chains, the lap race's
// finish line armed only by its second trigger and the finishing place that
// decides the race, AI cars counted at the same line (the first to finish
// ends the race there and then), the start hider and
// the checkpoint copier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchStateFixture.h"
#include "match/CheckPoint.h"
#include "match/CheckPointController.h"
#include "match/CreateCheckPoint.h"
#include "match/FinishLineController.h"
#include "match/FinishPointMechanism.h"
#include "match/HudMenuManager.h"
#include "match/StartHider.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/vehicle/ChaseCamera.h"
#include "scenes/AICars.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
// Plays races by handing colliders straight to the trigger handlers, so no car has to be driven
// and the order of crossings is exact. Chain builds a row of linked gates and LapRace a finish
// line with its arming trigger; PlayerBody and AIBody pick the collider that stands for each kind
// of car. What a crossing did is then read from the HUD, the manager and the gates, after a
// physics step where a test takes one.
class RaceProgressTest : public MatchStateFixture {
 protected:
  // Table tests call this again after TearDown for each row, so all that a race needs has to be
  // built from here.
  void SetUp() override {
    MatchStateFixture::SetUp();
    BuildMatch(Mode::LEVEL, 5);
    StartClock();
  }

  /// The player's car body: the collider the race triggers count.
  Collider& PlayerBody() const {
    // A car can carry several colliders, so the tag decides which one is meant, not the order in
    // which they are found.
    for (Collider* c : Player().GetComponentsInChildren<Collider>())
      if (c->gameObject().CompareTag(Tags::PlayerCollider)) return *c;
    // ADD_FAILURE records the failure but does not leave the function, so a reference still has to
    // be returned.
    ADD_FAILURE() << "the car has no PlayerCollider";
    return *Player().GetComponentInChildren<Collider>();
  }

  /// A chain of `count` gates along +z, the last one the finish.
  std::vector<CheckPoint*> Chain(int count, bool withController = true) {
    // The gates are created and linked inside one batch, so the whole chain stands before the step
    // at the end runs. Links that a test changes afterwards are changed on a chain that has
    // already started.
    Runtime::Get().BeginBatch();
    if (withController) {
      GameObject& race = GameObject::Create("Race");
      controller = &race.AddComponent<CheckPointController>();
      AudioSource& pick = race.AddComponent<AudioSource>();
      pick.clip = &SynthesizedClips::Get().pickupChime;
      controller->pickAudioSource = pick;
    }
    std::vector<CheckPoint*> chain;
    for (int i = 0; i < count; ++i) {
      // Gates stand 20 apart: a chain of three has them at z 20, 40 and 60.
      GameObject& gate = Box("Gate" + std::to_string(i), {0, 2, 20.0f * (i + 1)}, {12, 4, 2}, true);
      CheckPoint& point = gate.AddComponent<CheckPoint>();
      // In a chain of one, the same gate is both start and finish.
      point.isStartPoint = i == 0;
      point.isFinishPoint = i + 1 == count;
      point.target = GameObject::Create("Target", &gate.transform());
      point.liveLook = GameObject::Create("Glow", &gate.transform());
      // Each gate is linked when its successor is made, so the last one leaves the loop with no
      // nextPoint.
      if (!chain.empty()) chain.back()->nextPoint = gate;
      chain.push_back(&point);
    }
    finishView = &GameObject::Create("FinishView");
    finishView->SetActive(false);
    // The finish uses nextPoint for the view it shows, not for another gate.
    chain.back()->nextPoint = *finishView;
    Runtime::Get().EndBatch();
    Steps(1);
    return chain;
  }

  /// A finish line and an arming trigger with their controller.
  void LapRace() {
    // Both volumes carry a FinishPointMechanism, and the isfinishLineCorectChecker flag alone
    // makes one of them the arming trigger. The FinishLineController sits on the line itself and
    // keeps the armed state that both of them work with.
    Runtime::Get().BeginBatch();
    GameObject& line = Box("FinishLine", {0, 2, 0}, {12, 4, 2}, true);
    finishLine = &line.AddComponent<FinishPointMechanism>();
    lineController = &line.AddComponent<FinishLineController>();
    lineController->cylinder = GameObject::Create("Marker", &line.transform());
    GameObject& arming = Box("Arming", {0, 2, 100}, {12, 4, 2}, true);
    armingTrigger = &arming.AddComponent<FinishPointMechanism>();
    armingTrigger->isfinishLineCorectChecker = true;
    armingTrigger->hurdle = GameObject::Create("Hurdle", &arming.transform());
    Runtime::Get().EndBatch();
    Steps(1);
  }

  TavikSmartAICar& AICar(Vector3 at) {
    GameObject& car = Instantiate(AICarPrefab(AICarKind::Opponent), at, Quaternion::identity());
    Steps(1);
    return *car.GetComponent<TavikSmartAICar>();
  }
  // The AI counterpart of PlayerBody: the finish line tells the two kinds of car apart by these
  // tags.
  static Collider& AIBody(TavikSmartAICar& car) {
    for (Collider* c : car.gameObject().GetComponentsInChildren<Collider>())
      if (c->gameObject().CompareTag(Tags::AICarCollider)) return *c;
    ADD_FAILURE() << "the AI car has no AICarCollider";
    return *car.gameObject().GetComponentInChildren<Collider>();
  }

  CheckPointController* controller = nullptr;
  GameObject* finishView = nullptr;
  FinishPointMechanism* finishLine = nullptr;
  FinishPointMechanism* armingTrigger = nullptr;
  FinishLineController* lineController = nullptr;
};

TEST_F(RaceProgressTest, OnlyTheNextGateIsLiveAndEachPassedGateArmsTheOneAfterIt) {
  std::vector<CheckPoint*> chain = Chain(4);
  // Only the third gate moves the reset point. Until it is passed, the reset stays at the target
  // of the start gate.
  chain[2]->isResetPoint = true;
  // One letter per gate in chain order, so a single comparison shows both which gate is live and
  // that no other is: ".L.." means the second alone.
  auto live = [&] {
    std::string s;
    for (CheckPoint* p : chain) s += p->isLive() ? "L" : ".";
    return s;
  };
  EXPECT_EQ(live(), "L...");
  EXPECT_EQ(controller->targetCheckPoint.get(), chain[0]->target.get());
  EXPECT_EQ(controller->resetPoint.get(), chain[0]->target.get());
  EXPECT_FALSE(chain[1]->liveLook->activeSelf()) << "a gate not yet live does not glow";

  Collider& body = PlayerBody();
  chain[0]->OnTriggerEnter(body);
  Steps(1);
  EXPECT_EQ(live(), ".L..");
  EXPECT_FALSE(chain[0]->gameObject().activeSelf()) << "consumed";
  EXPECT_TRUE(chain[1]->liveLook->activeSelf());
  EXPECT_EQ(controller->targetCheckPoint.get(), chain[1]->target.get());
  EXPECT_TRUE(controller->pickAudioSource->isPlaying()) << "the pick-up sound";

  chain[1]->OnTriggerEnter(body);
  chain[2]->OnTriggerEnter(body);
  Steps(1);
  EXPECT_EQ(controller->resetPoint.get(), chain[2]->target.get()) << "a reset point moves the reset";
  // The fourth gate is the finish and has not been entered, so three passed gates must not decide
  // the match.
  EXPECT_FALSE(hud->isMatchDecided());
}

TEST_F(RaceProgressTest, TheFinishCompletesTheLevelExactlyOnceAndShowsItsView) {
  std::vector<CheckPoint*> chain = Chain(2);
  Collider& body = PlayerBody();
  chain[0]->OnTriggerEnter(body);
  Steps(1);
  ASSERT_TRUE(chain[1]->isLive());
  int completions = 0;
  for (int i = 0; i < 3; ++i) {  // several colliders in one step, and a car that backs through again
    const bool before = hud->isMatchDecided();
    chain[1]->OnTriggerEnter(body);
    // Adds 1 only when this very call turns the match from undecided to decided. The first pass
    // does so; the second and third begin with it decided and add 0.
    completions += !before && hud->isMatchDecided();
  }
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(MConstants::isPlayerWin);
  EXPECT_TRUE(finishView->activeSelf());
  EXPECT_FALSE(ChaseCamera::instance->enabled()) << "the finish view takes over";
  // Physics steps are 0.02 s long, so this is four seconds, or 200 steps, and two to spare for the
  // delay before the results open.
  Steps(4.0f / 0.02f + 2);
  EXPECT_TRUE(ResultsShown());
}

TEST_F(RaceProgressTest, OnlyThePlayersCarBodyPassesAGate) {
  std::vector<CheckPoint*> chain = Chain(2);
  GameObject& other = Box("Crate", {50, 0, 0}, {1, 1, 1});
  // The crate is given no car tag, so entering the gate must neither consume it nor arm the next.
  chain[0]->OnTriggerEnter(*other.GetComponent<Collider>());
  Steps(1);
  EXPECT_TRUE(chain[0]->gameObject().activeSelf());
  EXPECT_FALSE(chain[1]->isLive());
}

TEST_F(RaceProgressTest, TheVolumeIsTheCapsuleWhenThereIsOneElseTheBox) {
  GameObject& gate = Box("Gate", {}, {1, 1, 1}, true);
  EXPECT_EQ(CheckPoint::VolumeOf(gate), gate.GetComponent<BoxCollider>());
  // The box stays on the gate, so this checks that the capsule is preferred and not merely found
  // when it is alone.
  CapsuleCollider& capsule = gate.AddComponent<CapsuleCollider>(CapsuleColliderDef{.isTrigger = true});
  EXPECT_EQ(CheckPoint::VolumeOf(gate), &capsule);
}

// Half-built chains keep the game going and say what is missing, once per event.
TEST_F(RaceProgressTest, AHalfBuiltChainIsReportedAndPlaysOn) {
  // Each row breaks one link of the chain, the one whose flag is false, and names a piece of the
  // message expected for it.
  struct Case {
    const char* name;
    bool controller;
    bool finishShowsSomething;
    bool nextIsACheckpoint;
    const char* logged;
  };
  const Case cases[] = {
      {"no controller", false, true, true, "has no CheckPointController"},
      {"finish without nextPoint", true, false, true, "nothing to show"},
      {"nextPoint without a CheckPoint", true, true, false, "is not a checkpoint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework runs SetUp once per test, not per row, so the scene is rebuilt by hand to
    // keep one row's decided match out of the next.
    TearDown();
    SetUp();
    std::vector<CheckPoint*> chain = Chain(3, c.controller);
    if (!c.finishShowsSomething) chain[2]->nextPoint = Handle<GameObject>();
    GameObject* plain = nullptr;
    if (!c.nextIsACheckpoint) {
      plain = &Box("PlainGate", {0, 2, 30}, {12, 4, 2}, true);
      // The first gate now leads to a bare box, so passing it has no CheckPoint to arm. The gates
      // after it are still entered by hand below, which is how the finish is reached.
      chain[0]->nextPoint = *plain;
    }
    Collider& body = PlayerBody();
    for (CheckPoint* p : chain) p->OnTriggerEnter(body);
    Steps(1);
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_TRUE(hud->isMatchDecided()) << "the finish still completes the level";
    if (plain) {
      EXPECT_TRUE(plain->GetComponent<Collider>()->enabled()) << "the plain volume is armed all the same";
    }
  }
}

TEST_F(RaceProgressTest, ALapCountsOnlyAfterTheArmingTriggerSoReversingGainsNothing) {
  LapRace();
  Collider& body = PlayerBody();
  // The line starts unarmed, so neither of these crossings counts. The arming trigger then sets
  // the state, however often it is entered, and the next crossing counts one lap and clears it.
  // That is why the second crossing of the later pair adds nothing and PlayerLaps ends at 1.
  finishLine->OnTriggerEnter(body);  // leaving the grid
  finishLine->OnTriggerEnter(body);  // backing over the line and forward again
  EXPECT_EQ(manager->PlayerLaps, 0);
  armingTrigger->OnTriggerEnter(body);
  armingTrigger->OnTriggerEnter(body);  // twice round the far bend counts once
  EXPECT_FALSE(armingTrigger->hurdle->activeSelf());
  finishLine->OnTriggerEnter(body);
  finishLine->OnTriggerEnter(body);
  EXPECT_EQ(manager->PlayerLaps, 1);
  EXPECT_FALSE(lineController->isValidFinishLineCrossing);
}

TEST_F(RaceProgressTest, TheFinishingPlaceDecidesTheRaceBeforeTheResultsOpen) {
  // The win flag is set beforehand to the opposite of the expected result, so a race that never
  // wrote it would fail. The place is the number of cars ahead plus one: 0 ahead gives place 1 and
  // a win, 1 ahead gives place 2 and a loss.
  struct Case {
    int aheadOfPlayer;
    bool earlierWin;
    bool won;
  };
  for (const Case c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, false}}) {
    SCOPED_TRACE(c.aheadOfPlayer);
    TearDown();
    SetUp();
    LapRace();
    MConstants::isPlayerWin = c.earlierWin;
    manager->totalVehicleReachedBeforePlayer = c.aheadOfPlayer;
    Collider& body = PlayerBody();
    // The race takes one counted crossing more than the level's number of laps: with 2 laps the
    // loop runs for 0, 1 and 2. The results are checked at the top of each pass, so they must stay
    // closed until the last crossing.
    for (int lap = 0; lap <= manager->currentLevelsNumbersOfLaps; ++lap) {
      EXPECT_FALSE(ResultsShown()) << "lap " << lap;
      armingTrigger->OnTriggerEnter(body);
      finishLine->OnTriggerEnter(body);
    }
    EXPECT_EQ(manager->PlayerLaps, manager->currentLevelsNumbersOfLaps + 1);
    EXPECT_EQ(manager->PlayerPosition, c.aheadOfPlayer + 1);
    EXPECT_TRUE(ResultsShown());
    EXPECT_EQ(MConstants::isPlayerWin, c.won);
    // No step runs after the last crossing, so the end time must equal the present time.
    EXPECT_NEAR(manager->endTime, Time::time(), 1e-4f);
  }
}

TEST_F(RaceProgressTest, AnAICarFinishingFirstLosesThePlayerTheRaceAtOnce) {
  LapRace();
  TavikSmartAICar& car = AICar({20, 0.5f, -30});
  Collider& aiBody = AIBody(car);
  // The crossings below are counted from lap 1: the first makes it 2, and the second finishes the
  // race. An AI car needs no arming in between.
  ASSERT_EQ(car.currentLap, 1);
  armingTrigger->OnTriggerEnter(aiBody);  // the arming trigger is the player's alone
  EXPECT_EQ(car.currentLap, 1);
  finishLine->OnTriggerEnter(aiBody);
  EXPECT_EQ(car.currentLap, 2);
  EXPECT_EQ(manager->totalVehicleReachedBeforePlayer, 0);
  EXPECT_FALSE(ResultsShown());
  finishLine->OnTriggerEnter(aiBody);
  EXPECT_EQ(manager->totalVehicleReachedBeforePlayer, 1);
  EXPECT_TRUE(car.raceFinished() && car.inBrakeZone) << "it brakes to a stop";
  // The player can no longer win: lost at once, not after the player's own laps.
  EXPECT_TRUE(ResultsShown());
  EXPECT_FALSE(MConstants::isPlayerWin);
  EXPECT_EQ(HudMenuManager::instance->endReason(), MatchEndReason::RivalFinishedFirst);
  EXPECT_EQ(HudMenuManager::instance->endReasonText(), "a rival finished first");
  EXPECT_NEAR(car.endTime, Time::time(), 1e-4f);
  finishLine->OnTriggerEnter(aiBody);  // rolling back over the line
  EXPECT_EQ(manager->totalVehicleReachedBeforePlayer, 1) << "a finisher is counted once";

  // A collider tagged as an AI car's but on no AI car is ignored.
  GameObject& stray = Box("Stray", {40, 1, 0}, {1, 1, 1});
  // The tag alone gets the box past the check for AI cars, so the handler must cope with finding
  // no TavikSmartAICar behind it.
  stray.tag = Tags::AICarCollider;
  finishLine->OnTriggerEnter(*stray.GetComponent<Collider>());
  EXPECT_EQ(manager->totalVehicleReachedBeforePlayer, 1);
}

TEST_F(RaceProgressTest, TheLineMarkerGoesOnceThePlayerRestsArmedInTheLineAfterThreeSeconds) {
  LapRace();
  Collider& body = PlayerBody();
  lineController->OnTriggerStay(body);
  EXPECT_TRUE(lineController->cylinder->activeSelf()) << "not armed";
  lineController->isValidFinishLineCrossing = true;
  // Without this, a scene already older than three seconds would make the "too early" check below
  // fail for the wrong reason.
  ASSERT_LT(Time::timeSinceLevelLoad(), 3.0f);
  lineController->OnTriggerStay(body);
  EXPECT_TRUE(lineController->cylinder->activeSelf()) << "too early in the match";
  // 160 steps of 0.02 s are 3.2 s, enough to pass the three-second mark whatever the scene's age
  // was before.
  Steps(160);
  lineController->OnTriggerStay(body);
  EXPECT_FALSE(lineController->cylinder->activeSelf());
}

TEST_F(RaceProgressTest, TheStartHiderGoesWhenThePlayerDrivesThroughAndTheCopierPlacesACopy) {
  GameObject& gantry = Box("StartGantry", {0, 2, 10}, {12, 4, 1}, true);
  StartHider& hider = gantry.AddComponent<StartHider>();
  GameObject& crate = Box("Crate", {50, 0, 0}, {1, 1, 1});
  // The crate goes first, while the gantry is still showing; after the player's pass there would
  // be nothing left to hide.
  hider.OnTriggerEnter(*crate.GetComponent<Collider>());
  EXPECT_TRUE(gantry.activeSelf());
  hider.OnTriggerEnter(PlayerBody());
  EXPECT_FALSE(gantry.activeSelf());

  GameObject& track = GameObject::Create("Track");
  GameObject& place = GameObject::Create("Place");
  place.transform().SetPosition({5, 0, 70});
  CreateCheckPoint& copier = GameObject::Create("Copier").AddComponent<CreateCheckPoint>();
  const Prefab& gateTemplate = Prefab::Register("TestGate", [](GameObject& gate) {
    gate.AddComponent<BoxCollider>(BoxColliderDef{.size = {12, 4, 2}, .isTrigger = true});
  });
  // The copier clones an object in the scene, not a prefab, so the template is instantiated first.
  // A bare trigger box will do, as only the parent and the position of the copy are checked.
  copier.clone = Instantiate(gateTemplate);
  copier.transformPos = place;
  copier.parent = track;
  copier.createObject();
  Steps(1);
  // An assertion that stops the test, since the next line reads child 0.
  ASSERT_EQ(track.transform().childCount(), 1);
  EXPECT_LT(Vector3::Distance(track.transform().GetChild(0)->position(), {5, 0, 70}), 1e-4f);
}
}  // namespace
