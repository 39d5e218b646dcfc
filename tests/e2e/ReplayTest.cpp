// Recorded matches played back: a replay ends as its match did, whoever
// drove it and however long its frames took; a file that is not a playable
// replay is refused in one line and changes nothing; the match's series
// ends where its summary does.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "FileBytes.h"
#include "ProcessRunner.h"
#include "ReplayFixture.h"
#include "TempDir.h"
#include "match/HudMenuManager.h"
#include "match/LevelsManager.h"
#include "match/MatchRecorder.h"
#include "match/MatchSummary.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/MobileAds.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "scenes/ReplayPlayback.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

namespace {
// Checks recording and playback in two ways. Most tests run the game as a separate process and
// compare its exit status, output and files, with wall time stripped from summaries because it
// differs between runs. The last one plays a match in this process through injected events and
// replays its tape. There the order matters: the recorder is armed before the scene loads, told
// after every frame, finished before its match is read and disarmed before playback.
std::vector<std::string> Files(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  // Directory iteration has no fixed order, so the names are sorted to let two listings be
  // compared.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplayTest, AReplayEndsWithTheRecordedSummary) {
  const std::vector<std::string> matches[] = {
      {"--mode", "soccer", "--level", "3", "--autopilot", "--seconds", "40"},
      {"--mode", "soccer", "--ball", "magnet", "--autopilot", "--seconds", "20", "--seed", "5"},
      {"--mode", "level", "--level", "4", "--autopilot", "--seconds", "30"},
      {"--mode", "level", "--level", "2", "--seconds", "10"},  // the idle player
  };
  for (const auto& match : matches) {
    // Labels a failure with the second and fourth arguments, such as "soccer magnet", so every row
    // above needs at least four.
    SCOPED_TRACE(match[1] + " " + match[3]);
    TempDir dir;
    std::vector<std::string> args = {"--headless", "--quiet", "--data-dir", dir / "data", "--record",
                                     dir / "a.kdreplay"};
    args.insert(args.end(), match.begin(), match.end());
    const ProcessResult played = RunKickdrive(args);
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(ReadBytes(dir / "a.kdreplay"), ReadBytes(dir / "data/LastMatch.kdreplay")) << "the last match is kept";

    // The replay reads the player's folder and writes nothing to it.
    const std::vector<std::string> before = Files(dir / "data");
    const auto profile = ReadBytes(dir / "data/GameState.Gd");
    // No mode, level or seed is passed: the replay file has to supply all of them.
    const ProcessResult replayed =
        RunKickdrive({"--headless", "--quiet", "--data-dir", dir / "data", "--replay", dir / "a.kdreplay"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(MatchSummary::WithoutWallTime(replayed.out), MatchSummary::WithoutWallTime(played.out));
    EXPECT_EQ(replayed.err, "") << "no line says it ended differently";
    // Files compares only names, so the profile's contents are checked separately below.
    EXPECT_EQ(Files(dir / "data"), before);
    EXPECT_EQ(ReadBytes(dir / "data/GameState.Gd"), profile);
  }
}

// The suite's recorded matches: a change to the simulation shows up here.
// When it is meant, scripts/record-replays records them again.
TEST(ReplayTest, TheSuitesRecordedMatchesEndAsTheyDid) {
  for (const char* name : {"soccer-plain", "soccer-magnet", "mission-race", "mission-walkers"}) {
    SCOPED_TRACE(name);
    // KD_SOURCE_DIR makes the path independent of the folder the tests are run from.
    const std::string base = std::string(KD_SOURCE_DIR) + "/tests/replays/" + name;
    ASSERT_TRUE(std::filesystem::exists(base + ".kdreplay")) << base << ".kdreplay is missing";
    const ProcessResult r = RunKickdrive({"--headless", "--quiet", "--replay", base + ".kdreplay"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The stored summary is compared as it is, so it must have been saved without its wall time.
    EXPECT_EQ(MatchSummary::WithoutWallTime(r.out), ReadText(base + ".summary"))
        << "the match plays differently now; if that is meant, run scripts/record-replays";
  }
}

TEST(ReplayTest, AFileThatIsNotAPlayableReplayIsRefusedInOneLine) {
  TempDir dir;
  ASSERT_EQ(RunKickdrive({"--headless", "--quiet", "--seconds", "2", "--data-dir", dir / "rec", "--record",
                          dir / "good.kdreplay"})
                .status,
            0);
  const std::vector<std::uint8_t> good = ReadBytes(dir / "good.kdreplay");
  std::vector<std::uint8_t> damaged = good;
  // XOR with 0xFF flips every bit, so the middle byte is sure to change whatever it held.
  damaged[good.size() / 2] ^= 0xFF;
  std::vector<std::uint8_t> newer = good;
  // Byte 8 is where the format version is read from. The refusal must name version 9 and not call
  // the file damaged.
  newer[8] = 9;
  WriteBytes(dir / "damaged", damaged);
  WriteBytes(dir / "truncated", {good.begin(), good.begin() + static_cast<long>(good.size()) - 10});
  // A saved profile is a sound file of another kind, so it must be refused as foreign and not as
  // damaged.
  WriteBytes(dir / "foreign", FixtureBytes("nrbf/GameState.Gd"));
  WriteBytes(dir / "newer", newer);
  struct Case {
    std::string file, says;
  } cases[] = {
      {"missing", "there is no such file"},
      {"damaged", "damaged or cut short"},
      {"truncated", "damaged or cut short"},
      {"foreign", "not a Kickdrive replay"},
      {"newer", "format version 9, which this game cannot play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case gets its own empty data folder, so a file left by one refusal cannot be blamed on
    // the next.
    const std::string data = dir / ("data-" + c.file);
    std::filesystem::create_directory(data);
    const ProcessResult r = RunKickdrive({"--headless", "--data-dir", data, "--replay", dir / c.file});
    EXPECT_EQ(r.status, 1);
    // Checks the fixed start and the path exactly and copies the reason from the output itself,
    // which the next check covers. The search starts at 30, past the colon after "kickdrive" and
    // before the path, so it finds the one that ends the path.
    EXPECT_EQ(r.err, "kickdrive: cannot play the replay " + (dir / c.file) + ": " +
                         r.err.substr(r.err.find(": ", 30) + 2));
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_TRUE(Files(data).empty()) << "nothing is created in the data folder";
  }
  // Nor is a match played whose recording or series could not be written.
  for (const char* flag : {"--record", "--telemetry"}) {
    // A folder is passed where a file is expected, a write failure that needs no special
    // permissions to set up.
    const ProcessResult r = RunKickdrive({"--headless", flag, dir.path()});
    EXPECT_EQ(r.status, 1) << flag;
    EXPECT_NE(r.err.find("'" + dir.path() + "': it is a folder, not a file"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << flag;
  }
  // The file is playable here, so the fault is in the command line: status 2, where a file that
  // cannot be used gives 1.
  const ProcessResult chosen = RunKickdrive({"--headless", "--replay", dir / "good.kdreplay", "--mode", "free"});
  EXPECT_EQ(chosen.status, 2);
  EXPECT_NE(chosen.err.find("--mode cannot be combined with --replay"), std::string::npos) << chosen.err;
}

TEST(ReplayTest, TheSeriesHasARowEveryTenthOfASecondAndEndsAsTheSummary) {
  TempDir dir;
  const ProcessResult r = RunKickdrive({"--headless", "--quiet", "--mode", "soccer", "--level", "11", "--autopilot",
                                        "--seconds", "60", "--data-dir", dir / "data", "--telemetry", dir / "a.csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream csv(ReadText(dir / "a.csv"));
  std::string line, last;
  std::getline(csv, line);
  EXPECT_EQ(line, "time,speed,health,player_score,opponent_score,kills,ball_x,ball_y,ball_z,car_x,car_y,car_z");
  int rows = 0;
  float fastest = 0;
  while (std::getline(csv, line)) {
    double time = 0, speed = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf", &time, &speed), 2) << line;
    // After the final line has been read, peek meets the end of the file. That row is written when
    // the match ends and may fall between two tenths, so only the rows before it are held to the
    // step: row 25 must read 2.5.
    if (csv.peek() != EOF) {  // every row but the closing one
      EXPECT_NEAR(time, rows * 0.1, 1e-6) << line;
    }
    fastest = std::max(fastest, static_cast<float>(speed));
    last = line;
    ++rows;
  }
  EXPECT_GT(fastest, 20) << "the car's speed is in the series";
  // The last row: the summary's game time, scores and kills.
  double time = 0;
  float speed = 0, health = 0;
  int player = 0, opponent = 0, kills = 0;
  // Reads the first six columns in the order of the header; the ball and car positions after them
  // are not needed.
  ASSERT_EQ(std::sscanf(last.c_str(), "%lf,%f,%f,%d,%d,%d", &time, &speed, &health, &player, &opponent, &kills), 6);
  char summary[128];
  // Rebuilds this stretch of the summary with the same field order and three decimals for the
  // time, so one text search compares all four values.
  std::snprintf(summary, sizeof summary, "\"player_score\":%d,\"opponent_score\":%d,\"kills\":%d,\"game_time\":%.3f",
                player, opponent, kills, time);
  EXPECT_NE(r.out.find(summary), std::string::npos) << summary << " in " << r.out;
  // Without a goal, zeros on both sides would match and prove little.
  EXPECT_GT(player + opponent, 0) << "a match with goals";
}

// A match played by hand in a window: keys, a pad, a click on the pause
// button, one on RESUME and one closing an advert that brings up, with frame times that vary as a real clock's do.
// Played back headless, twice in one process as the viewer's jumps do, it
// ends exactly as it did.
class HandPlayedReplayTest : public ReplayFixture {
 protected:
  // Sets the mode and level that the menus would have chosen. With the autopilot and the
  // self-start off, only injected input can start the match and drive the car.
  void StartServices() {
    MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE;
    MConstants::CurrentLevelNumber = 3;
    RegisterScenes();
    SetMatchAutopilot(false);
    SetMatchStartsItself(false);
    CreateSurvivingServices();
  }
  // A control that is covered or not shown gives -1, which no point on the screen has, so callers
  // can test x for it.
  static Vector2 CentreOf(const std::string& name) {
    for (const Canvas* canvas : Canvas::enabledCanvases())
      for (const Canvas::Control& c : canvas->controls())
        if (c.selectable->gameObject().name == name && UiSystem::ControlAt(c.centre) == c.selectable) return c.centre;
    return {-1, -1};
  }
  // The final state a replay must reach: the summary and where the car is.
  static std::string Outcome(size_t frames) {
    const GameObject* car = LevelsManager::instance ? LevelsManager::instance->player.get() : nullptr;
    // Without a car the position falls back to a default vector. With one, six decimals of
    // position show a small drift that scores and times would hide.
    const Vector3 at = car ? car->transform().position() : Vector3();
    return MatchSummary::WithoutWallTime(MatchSummary::Json(static_cast<int>(frames), 0)) + " car " +
           std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z);
  }

};

TEST_F(HandPlayedReplayTest, AMatchPlayedByHandReplaysExactly) {
  StartServices();
  // Armed before the scene loads, so the tape starts with the match's first frame.
  MatchRecorder::Arm(input);
  ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
  auto key = [](InputEvent::Type type, KeyCode k) {
    InputEvent e;
    e.type = type;
    e.key = k;
    return e;
  };
  // Press and release get a frame each, and every frame is reported to the recorder. With
  // mustBeShown false a button that is not there is skipped, because the advert may or may not
  // appear.
  auto click = [this](const std::string& name, bool mustBeShown = true) {
    const Vector2 at = CentreOf(name);
    if (!mustBeShown && at.x < 0) return;
    ASSERT_GE(at.x, 0) << name << " is not on the screen";
    for (InputEvent::Type type : {InputEvent::Type::MouseButtonDown, InputEvent::Type::MouseButtonUp}) {
      InputEvent e;
      e.type = type;
      e.position = at;
      input.Inject(e);
      // The frame time goes through the tape's own rounding, so the live match and its replay step
      // by the same amount.
      Runtime::Get().Frame(InputTape::Quantize(0.016));
      MatchRecorder::AfterFrame();
    }
  };
  size_t frame = 0;
  auto run = [&](int frames, std::vector<InputEvent> events = {}) {
    // All the events go in ahead of the first frame of the run. Keys stay down across runs until
    // released: W is held from the drive until the last run.
    for (const InputEvent& e : events) input.Inject(e);
    for (int i = 0; i < frames; ++i, ++frame) {
      // A real clock: 13 to 21 ms, never the same twice in a row.
      Runtime::Get().Frame(InputTape::Quantize(0.013 + 0.008 * ((frame * 7919) % 101) / 100.0));
      MatchRecorder::AfterFrame();
    }
  };
  run(30);
  ASSERT_TRUE(LevelsManager::instance && LevelsManager::instance->player);
  const Vector3 spawn = LevelsManager::instance->player->transform().position();
  click("StartButton");
  run(500);  // the countdown
  InputEvent pad;
  pad.type = InputEvent::Type::GamepadAdded;
  pad.gamepad = 4;
  InputEvent stick = pad;
  stick.type = InputEvent::Type::GamepadAxisMotion;
  stick.axis = GamepadAxis::LeftX;
  stick.axisValue = 0.4f;
  run(120, {key(InputEvent::Type::KeyDown, KeyCode::W), pad, stick});
  // Space goes down and up before the same frame, a tap shorter than a frame, which the replay has
  // to reproduce too.
  run(60, {key(InputEvent::Type::KeyDown, KeyCode::Space), key(InputEvent::Type::KeyUp, KeyCode::Space)});
  click("PauseButton");
  run(20);
  click("RESUME");
  run(30);
  click("CloseButton", false);  // an advert that comes up on resuming
  stick.axisValue = -0.6f;
  run(200, {stick, key(InputEvent::Type::KeyDown, KeyCode::LeftShift)});
  run(100, {key(InputEvent::Type::KeyUp, KeyCode::W), key(InputEvent::Type::KeyDown, KeyCode::F)});
  MatchRecorder::Finish();
  ASSERT_TRUE(MatchRecorder::lastMatch());
  // The tape's count is used because frame leaves out the two frames that each click runs. The
  // outcome is taken now, before playback replaces the match.
  const std::string played = Outcome(MatchRecorder::lastMatch()->tape.frames());
  EXPECT_GT((LevelsManager::instance->player->transform().position() - spawn).magnitude(), 20.0f)
      << "the keys drove the car";
  // Playback runs frames of its own, so recording ends first; lastMatch still holds the finished
  // match.
  MatchRecorder::Disarm();

  std::string error;
  std::optional<ReplayPlayback> replay = ReplayPlayback::From(*MatchRecorder::lastMatch(), error);
  ASSERT_TRUE(replay) << error;
  replay->Start(input, true);
  // The runs above add up to 1060 frames besides the clicks, so 400 steps stop during the
  // countdown and the second Start interrupts a match in progress.
  for (int i = 0; i < 400; ++i) replay->Step();
  // Back to the start, as a jump to an earlier goal goes.
  replay->Start(input, true);
  while (!replay->finished() && replay->Step()) {
  }
  // The loop also ends if a step fails, so this makes sure that the whole tape was played.
  EXPECT_EQ(replay->frame(), replay->frames());
  EXPECT_EQ(Outcome(replay->frame()), played);
  // Outcome adds the car's position after the summary, so that part is cut off before comparing
  // with the summary kept in the recording.
  EXPECT_EQ(replay->recordedSummary(), played.substr(0, played.find(" car ")));
  replay->Stop();
}
}  // namespace
