// The HUD as keeper of the match state: every way a match ends and why, a decided
// match staying decided, damage and respawns, and the missile and jump gauges.
#include <gtest/gtest.h>

#include <functional>

#include "MatchStateFixture.h"
#include "combat/ExplosionController.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "scenes/ProfileTemplate.h"
#include "state/PlayerDataController.h"

namespace {
// Drives the HUD through complete matches in a small built scene and checks the outcome globals,
// the timing, the health and the two gauges. BuildMatch creates the match, with an optional
// callback to adjust the level or add labels; the test then calls HUD methods or injects keys and
// advances time with Steps. One step is 0.02 game seconds, so 50 steps make a second. Timing
// checks mostly step to just before a moment and then just past it, which keeps them clear of
// rounding at the exact step.
class HudMenuManagerTest : public MatchStateFixture {
 protected:
  /// Game seconds until the results screen opens, or -1 if it stays shut for `limit` seconds.
  float SecondsUntilResults(float limit = 6.0f) {
    // Time is computed from the step count and not summed up, so rounding errors do not grow.
    // Testing before stepping makes a screen that is already open give 0.
    for (int step = 0; step * 0.02f < limit; ++step) {
      if (ResultsShown()) return step * 0.02f;
      Steps(1);
    }
    // The loop tests before each step, so the state after the last step still needs this look.
    return ResultsShown() ? limit : -1.0f;
  }
  int Explosions() const { return static_cast<int>(GameObject::FindObjectsOfType<ExplosionController>(true).size()); }
  // The gauges run from 0 to 1 here, while the rates named in the tests count in hundredths: 15
  // per second fills 0.15.
  float MissileGauge() const { return hud->missileFillImage->fillAmount; }
  float JumpGauge() const { return hud->jumpFillImage->fillAmount; }
};

TEST_F(HudMenuManagerTest, EveryWayAMatchEndsWritesItsOutcomeAndOpensTheResultsOnTime) {
  // Makes a level setup with a one-second clock. The inner lambda copies `survival`, because it
  // runs long after the parameter is gone.
  const auto timed = [](bool survival) {
    return [survival](Level& l) {
      l.isTimedMission = true;
      l.isSurvivalMission = survival;
      l.time = 1.0f;
    };
  };
  const auto notRespawnable = [](Level& l) { l.isRespawnAble = false; };
  const auto goalsOnly = [](Level& l) { l.minimumCarsToDestroy = 0; };
  struct Case {
    const char* name;
    Mode mode;
    // Adjusts the level while the match is built; left empty, the level keeps the fixture's
    // values.
    std::function<void(Level&)> level;
    std::function<void()> event;
    bool earlierWin;  // the outcome the previous match left behind
    // gameOver does not mean lost: reaching the finish sets it together with a win, while holding
    // out to the end wins without it.
    bool won, gameOver, timeOver;
    float resultsAfter;  // game seconds
    const char* reason;  // as the results read it
  };
  // The delays fall into groups: 4 s after a finish or the last kill, 3 s after a final death, and
  // at once for races, met soccer minimums and a declined revive. Rows with a clock need its one
  // second and open the results as it runs out.
  const Case cases[] = {
      {"finish reached", Mode::LEVEL, {}, [this] { hud->GameComplete(); }, false, true, true, false, 4.0f, "you reached the finish"},
      {"last enemy destroyed", Mode::LEVEL, {},
       [this] {
         HudMenuManager::TotalEnemiesToKill = 1;
         hud->EnemyKilled();
       },
       false, true, true, false, 4.0f, "every enemy car destroyed"},
      {"health reaches 0", Mode::LEVEL, {}, [this] { hud->doDamage(100); }, true, false, true, false, 3.0f, "your car was destroyed"},
      {"survival time up", Mode::LEVEL, timed(true), [this] { StartClock(); }, false, true, false, false, 1.0f, "you held out to the end"},
      {"time limit reached", Mode::LEVEL, timed(false), [this] { StartClock(); }, true, false, true, true, 1.0f, "time is up"},
      {"lap race finished first", Mode::LEVEL, {}, [this] { hud->RaceFinished(1); }, false, true, false, false, 0.0f, "you finished first"},
      {"lap race finished second", Mode::LEVEL, {}, [this] { hud->RaceFinished(2); }, true, false, true, false, 0.0f, "a rival finished first"},
      {"soccer minimums met", Mode::SOCCER_MODE, goalsOnly,
       [this] {
         hud->playerScore = 1;
         hud->refreshGoalScore();
       },
       false, true, false, false, 0.0f, "goals scored and cars destroyed as the level asks"},
      {"soccer survival time up", Mode::SOCCER_MODE, timed(true), [this] { StartClock(); }, false, true, false,
       false, 1.0f, "you held out to the end"},
      {"soccer time up, minimums met", Mode::SOCCER_MODE,
       [&](Level& l) {
         // Reuses the timed setup and then drops the car minimum, so the one goal scored is enough
         // when the clock runs out.
         timed(false)(l);
         l.minimumCarsToDestroy = 0;
       },
       [this] {
         hud->playerScore = 1;  // scored, the replay still running
         StartClock();
       },
       false, true, false, true, 1.0f, "goals scored and cars destroyed as the level asks"},
      {"soccer time up, minimums missed", Mode::SOCCER_MODE, timed(false), [this] { StartClock(); }, true, false,
       true, true, 1.0f, "time is up: 1 goal still to score, 1 car still to destroy"},
      {"soccer death, not respawnable", Mode::SOCCER_MODE, notRespawnable, [this] { hud->doDamage(100); }, true,
       false, true, false, 3.0f, "your car was destroyed"},
      {"free death, not respawnable", Mode::FREE, notRespawnable, [this] { hud->doDamage(100); }, true, false,
       true, false, 3.0f, "your car was destroyed"},
      {"revive declined", Mode::SOCCER_MODE, {}, [this] { hud->GameOverByNoRevive(); }, true, true, true, false,
       0.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a new world, as a decided match stays decided. The first pass tears down what
    // the framework set up, and the framework tears down what the last pass set up.
    TearDown();
    SetUp();
    BuildMatch(c.mode, 5, c.level);
    // Left over from a previous match, and set to the opposite of the expected outcome in every
    // row but the last, so a result nobody wrote fails. Declining the revive leaves the earlier
    // value standing and gives no reason.
    MConstants::isPlayerWin = c.earlierWin;
    c.event();
    const float seconds = SecondsUntilResults();
    // A screen that never opens gives -1 and fails here as well. The tolerance covers two steps.
    EXPECT_NEAR(seconds, c.resultsAfter, 0.05f);
    EXPECT_EQ(MConstants::isPlayerWin, c.won);
    EXPECT_EQ(MConstants::isGameOver, c.gameOver);
    EXPECT_EQ(MConstants::isTimeOver, c.timeOver);
    EXPECT_EQ(hud->endReasonText(), c.reason);
  }
}

TEST_F(HudMenuManagerTest, ACompletedLevelFreezesThePlayersCarAfterOneAndAHalfSeconds) {
  BuildMatch(Mode::LEVEL, 5);
  hud->GameComplete();
  Rigidbody& body = *Player().GetComponent<Rigidbody>();
  // 74 steps are 1.48 s, and two more make 1.52 s, so the freeze at 1.5 s falls between the two
  // checks.
  Steps(74);
  EXPECT_FALSE(body.isKinematic());
  Steps(2);
  EXPECT_TRUE(body.isKinematic());
}

TEST_F(HudMenuManagerTest, TheFirstDecisionStands) {
  const auto survival = [](Level& l) {
    l.isTimedMission = l.isSurvivalMission = true;
    l.time = 1.0f;
  };
  struct Case {
    const char* name;
    std::function<void(Level&)> level;
    // `first` decides the match and `later` is the event that would decide it the other way.
    std::function<void()> first, later;
    bool won;
    float resultsAfter;
  };
  const Case cases[] = {
      {"finish, then a fatal hit", {}, [this] { hud->GameComplete(); }, [this] { hud->doDamage(100); },
       true, 4.0f},
      {"fatal hit, then a missile in flight kills the last enemy", {},
       [this] {
         // With one enemy to kill, the later kill would be a win if the match were still open.
         HudMenuManager::TotalEnemiesToKill = 1;
         hud->doDamage(100);
       },
       [this] { hud->EnemyKilled(); }, false, 3.0f},
      {"fatal hit, then the survival clock runs out", survival,
       [this] {
         // The clock is already running at the fatal hit and expires after 1 s, well before the
         // results at 3 s. That is why this row needs no later event.
         StartClock();
         hud->doDamage(100);
       },
       [] {}, false, 3.0f},
      {"lost by time, then the finish",
       [](Level& l) {
         l.isTimedMission = true;
         l.time = 0.5f;
       },
       [this] {
         StartClock();
         // 30 steps are 0.6 s, enough for the half-second clock to run out and the loss to be
         // decided.
         Steps(30);
       },
       [this] { hud->GameComplete(); }, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    BuildMatch(Mode::LEVEL, 5, c.level);
    c.first();
    Steps(25);
    // Counted right before the later event, with no step in between, so a rise could come from
    // that event alone. A drop is allowed.
    const size_t pendingBefore = Runtime::Get().pendingTimedCalls();
    c.later();
    EXPECT_LE(Runtime::Get().pendingTimedCalls(), pendingBefore) << "no second end is scheduled";
    const float seconds = SecondsUntilResults();
    // The 25 steps already taken count as half a second: a 4 s end is found 3.5 s after them. With
    // a delay of 0 the screen is open by now, so nothing is added.
    EXPECT_NEAR(seconds + (c.resultsAfter > 0 ? 0.5f : 0.0f), c.resultsAfter, 0.05f);
    EXPECT_EQ(MConstants::isPlayerWin, c.won);
    // Five seconds exceed the longest delay of 4 s, so a second end scheduled by mistake would
    // have fired and changed the outcome.
    Steps(250);  // every end once scheduled has come and gone
    EXPECT_EQ(MConstants::isPlayerWin, c.won);
  }
}

TEST_F(HudMenuManagerTest, AReviveCancelsTheEndItsDeathScheduled) {
  BuildMatch(Mode::LEVEL, 5);
  hud->doDamage(100);
  // One second into the three that lead to the results, so the scheduled end is still waiting when
  // the revive comes.
  Steps(50);
  hud->Revive();
  EXPECT_FLOAT_EQ(hud->currentHealth, 100.0f);
  EXPECT_FALSE(hud->isMatchDecided());
  // The old end would come 2 s from here. Watching for 4 s covers it and also outlasts the pause
  // in damage.
  EXPECT_EQ(SecondsUntilResults(4.0f), -1.0f) << "the death's end does not come";
  EXPECT_FALSE(MConstants::isGameOver);
  // Damage came back 2 s after the revive; a second death ends the match on its own time.
  hud->doDamage(100);
  EXPECT_NEAR(SecondsUntilResults(), 3.0f, 0.05f);
  EXPECT_FALSE(MConstants::isPlayerWin);
}

TEST_F(HudMenuManagerTest, AReviveKeepsDamageOffForTwoSeconds) {
  BuildMatch(Mode::LEVEL, 5);
  hud->doDamage(100);
  hud->Revive();
  // 95 steps are 1.9 s and the hit is ignored. Ten more make 2.1 s, and the same hit takes its 10
  // points.
  Steps(95);
  hud->doDamage(10);
  EXPECT_FLOAT_EQ(hud->currentHealth, 100.0f);
  Steps(10);
  hud->doDamage(10);
  EXPECT_FLOAT_EQ(hud->currentHealth, 90.0f);
}

TEST_F(HudMenuManagerTest, AHitThatLeavesExactlyZeroIsFatal) {
  struct Case {
    float damage;
    bool fatal;
  };
  // The exact boundary, a hit just below it and one far beyond. 99.9 leaves a sliver of health and
  // must change nothing else.
  for (const Case c : {Case{100.0f, true}, Case{99.9f, false}, Case{150.0f, true}}) {
    SCOPED_TRACE(c.damage);
    TearDown();
    SetUp();
    BuildMatch(Mode::LEVEL, 5);
    const InputSystem input;  // a fresh input state: the shake request stays to be seen
    hud->doDamage(c.damage);
    EXPECT_EQ(hud->isDamageEnabled, !c.fatal);
    EXPECT_EQ(hud->isMatchDecided(), c.fatal);
    EXPECT_EQ(Input::state().rumble.strength, c.fatal ? 1.0f : 0.0f) << "the car's destruction shakes the pad";
    // The bar follows the health below zero: a hit of 150 gives (100 - 150) / 100 = -0.5.
    EXPECT_NEAR(hud->PlayerHealth->fillAmount, (100.0f - c.damage) / 100.0f, 1e-4f);
  }
}

TEST_F(HudMenuManagerTest, HitsWhileTheCarIsDownEachBringItBackAgain) {
  BuildMatch(Mode::SOCCER_MODE, 5);
  // The count may not start at zero, so the test compares against it.
  const int explosionsAtStart = Explosions();
  hud->doDamage(100);
  EXPECT_EQ(Explosions(), explosionsAtStart + 1);
  Steps(25);
  // The first hit left 0, so 30 more makes -30: health is not held at zero while the car is down.
  hud->doDamage(30);
  EXPECT_TRUE(hud->isDamageEnabled) << "damage stays on while the car respawns";
  EXPECT_FLOAT_EQ(hud->currentHealth, -30.0f);
  Steps(51);  // 1.5 s after the first hit
  EXPECT_FLOAT_EQ(hud->currentHealth, 100.0f);
  // Lowered by hand because the first return has already restored the health. Otherwise the second
  // return would have nothing visible to do.
  hud->currentHealth = 40.0f;
  // 101 steps after the first hit are 76 after the second, just past its own 1.5 s.
  Steps(25);  // 1.5 s after the second hit: its own return comes too
  EXPECT_FLOAT_EQ(hud->currentHealth, 100.0f);
  EXPECT_EQ(SecondsUntilResults(1.0f), -1.0f) << "a respawnable death never ends a soccer match";
}

TEST_F(HudMenuManagerTest, HoldingFireShootsAtOnceAndEveryOneAndAHalfSecondsWhileTheGaugeLasts) {
  BuildMatch(Mode::SOCCER_MODE, 5);
  // Two seconds, longer than the 1.5 s between shots, so the first press is not held back by the
  // interval.
  Steps(100);  // the game clock is past the first interval
  ASSERT_EQ(IdleMissiles(), 3u);
  hud->onDownFire();
  Steps(1);
  EXPECT_EQ(IdleMissiles(), 2u) << "the first press fires at once";
  // One missile costs half the gauge, so a full gauge is good for two shots without a refill.
  EXPECT_NEAR(MissileGauge(), 0.5f, 1e-4f);
  GameObject* missile = GameObject::Find("Missile");
  ASSERT_NE(missile, nullptr);
  const Transform& gun = *Player().transform().Find("Gun");
  EXPECT_LT(Vector3::Distance(missile->transform().position(), gun.position()), 0.5f) << "launched from the gun";
  EXPECT_EQ(hud->missileText->text, "3") << "one missile fewer on the counter";
  // Together with the step above, 75 steps since the press: the second shot is not out yet. Two
  // more steps bring it.
  Steps(74);
  EXPECT_EQ(IdleMissiles(), 2u);
  Steps(2);
  EXPECT_EQ(IdleMissiles(), 1u) << "again 1.5 s later";
  EXPECT_NEAR(MissileGauge(), 0.0f, 1e-4f);
  EXPECT_EQ(hud->MissileCount, 2);
  // Three seconds of holding would allow two more shots by the interval, and missiles are left on
  // the counter, so it is the empty gauge that stops them.
  Steps(150);
  EXPECT_EQ(IdleMissiles(), 1u) << "an empty gauge fires nothing";
  EXPECT_NEAR(MissileGauge(), 0.0f, 1e-4f) << "no refill while fire is held";
  hud->onFireUp();
  Steps(50);
  EXPECT_NEAR(MissileGauge(), 0.15f, 0.01f) << "15 per second after the release";
  // Eight seconds at 15 per second add 1.2, more than the missing 0.85, so the gauge has to stop
  // at exactly 1.
  Steps(400);
  EXPECT_FLOAT_EQ(MissileGauge(), 1.0f);
}

TEST_F(HudMenuManagerTest, TheLastMissileEmptiesTheCounterAndAnEmptyCounterFiresNothing) {
  BuildMatch(Mode::LEVEL, 5, [this](Level&) {
    GameObject& message = GameObject::Create("Message", &hud->transform());
    hud->MessageText = {message.AddComponent<Text>()};
  });
  hud->MissileCount = 1;
  Steps(100);
  hud->onDownFire();
  Steps(1);
  hud->onFireUp();
  EXPECT_EQ(IdleMissiles(), 2u);
  EXPECT_EQ(hud->missileText->text, "0");
  // The shot left the gauge at half. Level mode refills 5 per second, so the missing 50 take 10 s,
  // and 600 steps give 12.
  Steps(600);  // the gauge is full again
  ASSERT_FLOAT_EQ(MissileGauge(), 1.0f);
  hud->onDownFire();
  // Two seconds of holding would have fired at least once. The stock alone prevents it, since
  // gauge and interval both allow a shot.
  Steps(100);
  EXPECT_EQ(IdleMissiles(), 2u) << "nothing left to fire";
  EXPECT_EQ(hud->MissileCount, 0) << "never below zero";
  EXPECT_FLOAT_EQ(MissileGauge(), 1.0f) << "the gauge is not spent on nothing";
  EXPECT_NE(hud->MessageText[0]->text.find("No missiles"), std::string::npos) << "the player is told why";
  hud->onFireUp();

  // A pack gives two, and firing takes from them again.
  hud->MissileCount += 2;
  // Changing the count does not redraw its label, so the refresh follows.
  hud->RefreshMissileStats();
  hud->onDownFire();
  Steps(1);
  EXPECT_EQ(IdleMissiles(), 1u);
  // From 0 the pack makes 2, and the shot leaves 1.
  EXPECT_EQ(hud->missileText->text, "1");
}

TEST_F(HudMenuManagerTest, LevelModeGaugesRefillAtAThirdOfTheSpeed) {
  BuildMatch(Mode::LEVEL, 5);
  Steps(100);
  hud->onDownFire();
  Steps(1);
  hud->onFireUp();
  Steps(50);
  // Half the gauge is left after the shot, and one second at 5 per second brings it to 0.55,
  // against 0.65 at soccer speed.
  EXPECT_NEAR(MissileGauge(), 0.55f, 0.01f);
}

TEST_F(HudMenuManagerTest, AJumpNeedsAFullGaugeEmptiesItAndLiftsTheCar) {
  BuildMatch(Mode::SOCCER_MODE, 5);
  Steps(100);  // the car settles on its wheels
  hud->onDownFire();  // fire held or not, the jump gauge refills
  hud->Jump();
  Steps(1);
  // The jump empties the gauge and the same step already refills it: 30 * 0.02 = 0.6 of 100, or
  // 0.006.
  EXPECT_NEAR(JumpGauge(), 0.006f, 0.001f) << "emptied, then 30 per second";
  EXPECT_GT(Player().GetComponent<Rigidbody>()->velocity().y, 5.0f) << "the car jumps";
  Steps(49);
  EXPECT_NEAR(JumpGauge(), 0.3f, 0.01f);
  const float heightBefore = Player().transform().position().y;
  hud->Jump();  // not full: nothing happens
  Steps(1);
  // The gauge went on from 0.3 by one step. A jump that was accepted would have emptied it to
  // about 0.006.
  EXPECT_NEAR(JumpGauge(), 0.306f, 0.01f);
  EXPECT_LE(Player().transform().position().y, heightBefore + 0.5f);
}

TEST_F(HudMenuManagerTest, ASoccerLevelWithNothingToDoIsWonAtTheFirstRefresh) {
  // With both minimums at 0 the win condition holds before anyone has scored, so the refresh at
  // the start already decides the match.
  BuildMatch(Mode::SOCCER_MODE, 5, [](Level& l) { l.minimumGoals = l.minimumCarsToDestroy = 0; });
  Steps(1);
  EXPECT_TRUE(ResultsShown());
  EXPECT_TRUE(MConstants::isPlayerWin);
  EXPECT_FALSE(hud->levelInfo) << "no progress panel in this scene";
}

TEST_F(HudMenuManagerTest, TheProgressPanelShowsFromTheSecondRefreshOn) {
  MConstants::CurrentGameMode = Mode::SOCCER_MODE;
  BuildMatch(Mode::SOCCER_MODE, 5, [this](Level& l) {
    l.minimumGoals = 3;
    l.minimumCarsToDestroy = 2;
    GameObject& panel = GameObject::Create("LevelInfo", &hud->gameObject().transform());
    // Hidden at first, so the checks can tell whether a refresh has shown it.
    panel.SetActive(false);
    hud->levelInfo = panel;
    hud->toScoreGoals = GameObject::Create("Goals", &panel.transform()).AddComponent<Text>();
    hud->toDestroyCars = GameObject::Create("Cars", &panel.transform()).AddComponent<Text>();
  });
  EXPECT_FALSE(hud->levelInfo->activeSelf()) << "the refresh at the start only tests the win";
  hud->playerScore = 1;
  hud->opponentScore = 4;
  hud->EnemyKilled();
  hud->refreshGoalScore();
  EXPECT_TRUE(hud->levelInfo->activeSelf());
  // The texts show what is still to do: 3 goals asked and 1 scored leaves 2, 2 cars asked and 1
  // destroyed leaves 1. The opponent's 4 goals do not count towards it.
  EXPECT_EQ(hud->toScoreGoals->text, "2");
  EXPECT_EQ(hud->toDestroyCars->text, "1");
  EXPECT_EQ(hud->playerGoalScore->text, "1");
  EXPECT_EQ(hud->OpponentGoalsScore->text, "4");
}

TEST_F(HudMenuManagerTest, KillsWinALevelOnlyWhenItHasEnemiesToDestroy) {
  BuildMatch(Mode::LEVEL, 5);
  ASSERT_EQ(HudMenuManager::TotalEnemiesToKill, 0);
  hud->EnemyKilled();  // a walking enemy run down
  // The kill is counted even though the level asks for none. A total of 0 must mean "no such goal"
  // and not a goal already met.
  EXPECT_EQ(hud->TotalEnemiesKilled, 1);
  EXPECT_FALSE(hud->isMatchDecided());
  EXPECT_EQ(SecondsUntilResults(5.0f), -1.0f);
}

TEST_F(HudMenuManagerTest, SetUpFollowsTheModeAndLevel) {
  // The two objects are hooked up while the match is being built, so the HUD's own setup finds
  // them and can hide them.
  BuildMatch(Mode::LEVEL, 1, [this](Level&) {
    GameObject& goals = GameObject::Create("GoalsUI");
    hud->goalsUI = goals;
    GameObject& kick = GameObject::Create("Kick");
    hud->KickButton = kick;
  });
  EXPECT_EQ(hud->MissileCount, 2) << "level 1 starts with two missiles";
  EXPECT_EQ(hud->missileText->text, "2");
  EXPECT_FALSE(hud->goalsUI->activeSelf()) << "no score in level mode";
  EXPECT_FALSE(hud->KickButton->activeSelf());
  EXPECT_FALSE(MConstants::isGameOver);
}

TEST_F(HudMenuManagerTest, AHintShowsOnEveryLabelAndClearsAgain) {
  BuildMatch(Mode::LEVEL, 5, [this](Level&) {
    for (const char* name : {"Shadow", "Message"}) {
      Text& label = GameObject::Create(name, &hud->gameObject().transform()).AddComponent<Text>();
      // Starts hidden, so showing the hint has to activate the label as well as fill in its text.
      label.gameObject().SetActive(false);
      hud->MessageText.push_back(label);
    }
  });
  hud->showMessage("Missiles ahead!");
  for (const Handle<Text>& label : hud->MessageText) {
    EXPECT_EQ(label->text, "Missiles ahead!");
    EXPECT_TRUE(label->gameObject().activeSelf());
  }
  // Just over five seconds, by which time the hint has gone from both labels.
  Steps(251);
  for (const Handle<Text>& label : hud->MessageText) EXPECT_FALSE(label->gameObject().activeSelf());
}
TEST_F(HudMenuManagerTest, TheFireAndJumpKeysWorkOnceTheMatchRuns) {
  BuildMatch(Mode::SOCCER_MODE, 5);
  InputSystem input;
  // The runtime works with this local object, so it is removed again at the end of the test,
  // before the object goes out of scope.
  Runtime::Get().AddSubsystem(input);
  Steps(100);
  const auto press = [&](KeyCode key) {
    // The event is only queued for the coming step, so each press and release is followed by one.
    input.Inject({.type = InputEvent::Type::KeyDown, .key = key});
    Steps(1);
  };
  const auto release = [&](KeyCode key) {
    input.Inject({.type = InputEvent::Type::KeyUp, .key = key});
    Steps(1);
  };
  press(KeyCode::Space);
  press(KeyCode::F);
  EXPECT_FLOAT_EQ(JumpGauge(), 1.0f) << "on the mission panel the keys do not jump";
  EXPECT_EQ(IdleMissiles(), 3u);
  // Both keys go up before the match starts, so the presses after StartClock count as new ones.
  release(KeyCode::Space);
  release(KeyCode::F);
  // Ends the wait on the mission panel; from here on the same keys take effect.
  StartClock();
  press(KeyCode::Space);
  EXPECT_LT(JumpGauge(), 0.1f);
  Steps(1);  // the push acts in the next game step
  EXPECT_GT(Player().GetComponent<Rigidbody>()->velocity().y, 0.5f) << "the jump";
  release(KeyCode::Space);
  Steps(50);
  press(KeyCode::Space);  // the gauge is a third full: the key does not jump
  Steps(1);
  EXPECT_LT(JumpGauge(), 0.5f);
  EXPECT_LT(Player().GetComponent<Rigidbody>()->velocity().y, 0.5f) << "no second jump";
  press(KeyCode::F);
  EXPECT_EQ(IdleMissiles(), 2u);
  release(KeyCode::F);
  // With the step inside release this makes one second, hence the 0.15 on top of the half that was
  // left.
  Steps(49);
  EXPECT_NEAR(MissileGauge(), 0.5f + 0.15f, 0.02f) << "released: the gauge refills";
  Runtime::Get().RemoveSubsystem(input);
}
TEST_F(HudMenuManagerTest, TheKickKeyAndPadButtonKickWhileTheKickButtonShows) {
  BuildMatch(Mode::SOCCER_MODE, 5);
  InputSystem input;
  Runtime::Get().AddSubsystem(input);
  GameObject& kick = GameObject::Create("KickButton", &hud->gameObject().transform());
  hud->KickButton = kick;
  // The button's visibility is the switch under test: the key must follow what the player sees on
  // screen.
  kick.SetActive(false);
  StartClock();
  // The player has to have the ball, so that the hidden button is the one thing that stops the
  // first tap.
  director->isPlayerContainBall = true;
  const auto tap = [&](InputEvent down, InputEvent up) {
    input.Inject(down);
    Steps(1);
    input.Inject(up);
    Steps(1);
  };
  const auto tapKey = [&](KeyCode key) {
    tap({.type = InputEvent::Type::KeyDown, .key = key}, {.type = InputEvent::Type::KeyUp, .key = key});
  };
  tapKey(KeyCode::Q);
  EXPECT_FALSE(MConstants::freezMagnet) << "no kick button on screen: the key does nothing";
  kick.SetActive(true);
  tapKey(KeyCode::Q);
  EXPECT_TRUE(MConstants::freezMagnet) << "kicked: the magnet lets go for a moment";
  Steps(20);
  ASSERT_FALSE(MConstants::freezMagnet);
  // Puts the ball back with the player, so the pad starts from the same state as the key did.
  director->isPlayerContainBall = true;
  // The pad is announced under the number its button events carry, before the first of them
  // arrives.
  input.Inject({.type = InputEvent::Type::GamepadAdded, .gamepad = 1});
  tap({.type = InputEvent::Type::GamepadButtonDown, .gamepad = 1, .button = GamepadButton::Y},
      {.type = InputEvent::Type::GamepadButtonUp, .gamepad = 1, .button = GamepadButton::Y});
  EXPECT_TRUE(MConstants::freezMagnet) << "the pad's Y kicks too";
  Runtime::Get().RemoveSubsystem(input);
}

TEST_F(HudMenuManagerTest, TheMissileHintShowsOncePerProfileNotOncePerMatch) {
  // Plays one match up to its first missile drop and tells whether the hint appeared. It rebuilds
  // controller and match, so it can run again after a reset.
  const auto play = [this] {
    CreatePlayerDataController();  // with the profile template, so that the profile is saved
    BuildMatch(Mode::LEVEL, 5, [this](Level& l) {
      // Gives the level a place where the missile pack can be dropped.
      l.SpwanPoints.push_back(GameObject::Create("SpawnPoint", &l.transform()));
      Text& label = GameObject::Create("Message", &hud->gameObject().transform()).AddComponent<Text>();
      label.gameObject().SetActive(false);
      hud->MessageText.push_back(label);
    });
    manager->MissileMsg = "Missile pack! Pick it up to fire more.";
    manager->SpawnMissileKit();
    return hud->MessageText[0]->gameObject().activeSelf();
  };
  EXPECT_TRUE(play()) << "the first drop ever shows the hint";
  EXPECT_TRUE(PlayerDataController::Instance->playerData.isMissileTutorialDone);
  // Hidden by hand, as the first hint would still be on screen and pass for a new one.
  hud->MessageText[0]->gameObject().SetActive(false);
  manager->SpawnMissileKit();
  EXPECT_FALSE(hud->MessageText[0]->gameObject().activeSelf()) << "not again in the same match";
  // The second match must learn from the file that the hint was shown, so the flag has to be on
  // disk before the reset.
  PlayerDataController::Instance->Save();

  // Ends the first match's world. The pointers and labels used above belong to it, and play() sets
  // up new ones.
  Runtime::Get().Reset();  // a later match, the profile read back from its file
  EXPECT_FALSE(play());
}
}  // namespace
