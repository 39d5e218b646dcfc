#include "GameApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "match/HudMenuManager.h"
#include "match/MatchRecorder.h"
#include "match/MatchSummary.h"
#include "match/MatchTelemetry.h"
#include "match/WatchReplayButton.h"
#include "menus/MissionStatementController.h"
#include "menus/PromoDataController.h"
#include "menus/PromoDataSrialized.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/files/DataFolder.h"
#include "platform/files/RecordFile.h"
#include "platform/files/RegularFile.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTape.h"
#include "platform/files/ReplayFile.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/Navigation.h"
#include "platform/nrbf/Json.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/MobileAds.h"
#include "platform/ui/UiSystem.h"
#include "scenes/IconScene.h"
#include "state/GameSettings.h"
#include "scenes/MatchScreens.h"
#include "scenes/MenuScene.h"
#include "scenes/ReplayPlayback.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"
#include "state/PlayerDataSerializeable.h"

namespace {
// How long a headless run lasts when --seconds is not given.
constexpr double kDefaultHeadlessSeconds = 60.0;
constexpr double kDemoSeconds = 30.0;
// The frame a screenshot without --seconds shows: effects and cameras have settled by then.
constexpr int kScreenshotSettledFrame = 30;  // half a second in

}  // namespace

void GameApp::StartSession() {
  // A replay starts the game as its recording did, and seats its match as
  // it was recorded: its recorded input drives.
  if (replay_ && cl_.headless) return replay_->Start(*input_, true);
  if (replay_) return WatchReplay(*replay_);
  const bool repeatable = cl_.headless || !cl_.screenshot.empty();
  const std::uint32_t seed = cl_.seed.value_or(repeatable ? 1u : std::random_device{}());
  Random::InitState(seed);
  Debug::Log("random seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) + " plays it again)");
  RegisterScenes();
  // Who plays: headless nobody can press START, so the match starts as if it
  // had been pressed; without --autopilot nothing then drives the player's
  // car, which stands idle all match (the idle player).
  SetMatchStartsItself(cl_.headless);
  SetMatchAutopilot(cl_.autopilot);
  MobileAds::SetFillEnabled(!cl_.noAds);
  Navigation::Get();  // from now on every scene load builds the scene's navigation mesh
  NavMeshCache::SetFolder(DataFolder::CachePath());  // or takes it as an earlier start built it
  // The icon is a picture of a car alone: no profile, no adverts.
  if (cl_.screen == "icon") {
    SceneManager::LoadSceneNow(kIconSceneName);
    return;
  }
  CreateSurvivingServices();

  switch (cl_.mode) {
    case CommandLine::Mode::Free: MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE; break;
    case CommandLine::Mode::Level: MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL; break;
    case CommandLine::Mode::Soccer: MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE; break;
    case CommandLine::Mode::Menu: break;
  }
  if (cl_.level > 0) MConstants::CurrentLevelNumber = cl_.level;
  // The ball is chosen on the mission panel as the match opens, as the player would.
  if (cl_.magnetBall) MissionStatementController::pressOnOpen = *cl_.magnetBall ? 0 : 1;

  // In a window the game starts at the main menu unless a mode is given, and
  // a menu screen asked for is shown whatever the mode (levels shows that
  // mode's grid); headless, without a mode it plays the match a fresh process
  // starts with.
  const bool results = cl_.screen == "results";
  if (cl_.opensMenu() || (cl_.mode == CommandLine::Mode::Menu && !cl_.headless && !results)) {
    SceneManager::LoadSceneNow(SceneNames::UIScene);
    if (!cl_.screen.empty()) OpenMenuScreen(cl_.screen);
    return;
  }
  SceneManager::LoadSceneNow(SceneNames::Stadium);
  if (results) OpenResultsScreen(true);
}

void GameApp::BecomeDemo(const std::string& reason) {
  cl_.headless = true;
  if (replay_) {
    std::fprintf(stderr, "kickdrive: %s; playing the replay headless instead\n", reason.c_str());
    return;
  }
  std::fprintf(stderr, "kickdrive: %s; playing a short headless demo match with the autopilot instead\n",
               reason.c_str());
  cl_.autopilot = true;
  if (!cl_.seconds) cl_.seconds = kDemoSeconds;
}

bool GameApp::LoadReplay() {
  std::string error;
  std::optional<ReplayRecord> record = ReplayFile::Read(cl_.replay, error);
  if (record) replay_ = ReplayPlayback::From(std::move(*record), error);
  if (!replay_) {
    std::fprintf(stderr, "kickdrive: cannot play the replay %s: %s\n", cl_.replay.c_str(), error.c_str());
    return false;
  }
  // Nothing a replay does is the player's: not even a missing profile is created.
  DataFolder::SetReadOnly(true);
  if (replay_->record().gameVersion != MatchRecorder::kGameVersion)
    Debug::Log("the replay was recorded by " + replay_->record().gameVersion + "; it may play differently here");
  Debug::Log("replaying " + replay_->setup().Description());
  return true;
}

int GameApp::Run() {
  Debug::SetQuiet(cl_.quiet);
  DataFolder::SetOverride(cl_.dataDir);
  if (DataFolder::IsBlocked()) {
    std::fprintf(stderr, "kickdrive: the data folder %s is not a folder; nothing could be saved in it\n",
                 DataFolder::Path().c_str());
    return cl_.dataDir.empty() ? 1 : 2;  // a bad --data-dir is a bad flag
  }
  // A picture, or a results screen no match earned, changes none of the player's files.
  DataFolder::SetReadOnly(cl_.onlyPictures());
  if (cl_.printProfile || cl_.printPromo) return PrintStoredFiles();
  // A replay that cannot be played stops here, before anything touches the data folder.
  if (!cl_.replay.empty() && !LoadReplay()) return 1;
  GameSettings::current = GameSettings::Load();
  GameSettings::current.Apply();
  // A broken level file stops the game here, never in the middle of a match.
  std::string levelError;
  if (!LoadMatchLevels(levelError)) {
    std::fprintf(stderr, "kickdrive: %s\n", levelError.c_str());
    return 1;
  }
  // Refused before anything is drawn or played: a FIFO or a folder there would never take the file.
  const std::pair<const std::string*, const char*> outputs[] = {
      {&cl_.screenshot, "screenshot"}, {&cl_.record, "recording"}, {&cl_.telemetry, "match series"}};
  for (const auto& [path, what] : outputs)
    if (std::string why; !path->empty() && !RegularFile::NewOrRegular(*path, why)) {
      std::fprintf(stderr, "kickdrive: cannot write the %s to '%s': %s\n", what, path->c_str(), why.c_str());
      return 1;
    }
  // One game at a time keeps a data folder; a second one plays without saving.
  if (std::string why; !DataFolder::readOnly() && DataFolder::Hold(why) == DataFolder::Claim::HeldElsewhere)
    std::fprintf(stderr, "kickdrive: %s; this game plays on without saving anything (close the other one to keep "
                 "progress)\n", why.c_str());
  if (!cl_.headless && cl_.screenshot.empty() && !Window::HasDisplay())
    BecomeDemo("no display (DISPLAY and WAYLAND_DISPLAY are unset)");
  if (!cl_.headless) {
    if (std::optional<int> status = RunWindowed()) return *status;
    BecomeDemo(Window::UnansweredDisplay());
  }
  // Headless the input system reads no device: it carries what is recorded
  // and what a replay plays. A replay lays out the screens too, so that its
  // recorded presses land on the same controls.
  Runtime& runtime = Runtime::Get();
  InputSystem input;
  UiSystem ui;
  input_ = &input;
  runtime.AddSubsystem(input);
  if (replay_) runtime.AddSubsystem(ui);
  if (!replay_) MatchRecorder::Arm(input, cl_.record, cl_.telemetry);
  StartSession();
  int status = replay_ ? RunReplayHeadless() : RunHeadless(cl_.seconds.value_or(kDefaultHeadlessSeconds));
  runtime.Reset();  // every OnDisable and OnDestroy runs before the process ends
  MatchRecorder::Disarm();
  runtime.RemoveSubsystem(ui);
  runtime.RemoveSubsystem(input);
  input_ = nullptr;
  return status;
}

int GameApp::PrintStoredFiles() {
  struct Stored {
    bool wanted;
    RecordFile file;
    RecordFile::Decoder check;
  } stored[] = {
      {cl_.printProfile, PlayerDataController::File(),
       [](const nrbf::ClassValue& root) { PlayerDataSerializeable::Layout().FromValue(root); }},
      {cl_.printPromo, PromoDataController::File(),
       [](const nrbf::ClassValue& root) { PromoDataSrialized::Layout().FromValue(root); }},
  };
  int status = 0;
  for (const Stored& s : stored) {
    if (!s.wanted) continue;
    nrbf::ClassValue root;
    std::string error;
    switch (s.file.Read(s.check, &root, error)) {
      case RecordFile::Status::Read: std::printf("%s\n", nrbf::ToJson(root).c_str()); break;
      case RecordFile::Status::Missing:
        std::fprintf(stderr, "kickdrive: no file at %s (nothing saved yet)\n", s.file.Path().c_str());
        status = 1;
        break;
      case RecordFile::Status::Unreadable:
      case RecordFile::Status::LeftAlone:
        std::fprintf(stderr, "kickdrive: %s cannot be read: %s\n", s.file.Path().c_str(), error.c_str());
        status = 1;
        break;
    }
  }
  return status;
}

std::optional<int> GameApp::RunWindowed() {
  // Shared by the frames and the end of the run, which in a browser come
  // after this function has returned (this object lives on: see main).
  struct Devices {
    RenderSystem render;
    InputSystem input;
    UiSystem ui;
    std::unique_ptr<AudioSystem> audio;
  };
  const auto devices = std::make_shared<Devices>();
  RenderSystem& render = devices->render;
  std::string error;
  WindowDef window;
  window.width = cl_.width;
  window.height = cl_.height;
  // Play opens the window as the player left it; pictures take the size they are given.
  GameSettings& settings = GameSettings::current;
  const bool remembered = cl_.screenshot.empty() && !cl_.sizeGiven;
  if (remembered && replay_) {
    // A replay's presses land where they did on a screen of the recorded size.
    window.width = replay_->setup().screenWidth;
    window.height = replay_->setup().screenHeight;
  } else if (remembered) {
    window.width = settings.windowWidth;
    window.height = settings.windowHeight;
    window.fullscreen = settings.fullscreen;
  }
  if (!render.Open(window, error)) {
    std::fprintf(stderr, "kickdrive: %s\n", error.c_str());
    return 1;
  }
  // SDL falls back to drawing offscreen when the display named in the
  // environment does not answer; a game nobody can see is no use.
  if (cl_.screenshot.empty() && render.offscreen()) return std::nullopt;
  // Sound plays only in a window; screenshots and headless runs open no device.
  if (cl_.screenshot.empty()) devices->audio = std::make_unique<AudioSystem>();
  if (!devices->input.Open(error)) Debug::LogError(error + "; the keyboard and gamepads are not read");
  Runtime& runtime = Runtime::Get();
  runtime.AddSubsystem(devices->input);
  runtime.AddSubsystem(devices->ui);  // after input: reads this frame's snapshot
  runtime.AddSubsystem(render);
  input_ = &devices->input;
  // Pictures record only what --record or --telemetry ask for (their data folder is read-only).
  const bool recorded = cl_.screenshot.empty() || !cl_.record.empty() || !cl_.telemetry.empty();
  if (recorded && !replay_) MatchRecorder::Arm(devices->input, cl_.record, cl_.telemetry);
  StartSession();

  const auto finish = [this, devices, remembered](int status) {
    viewer_.reset();
    input_ = nullptr;
    if (!MatchRecorder::Finish()) status = status ? status : 1;
    MatchRecorder::Disarm();
    if (remembered) RememberWindow(devices->render);
    Runtime& runtime = Runtime::Get();
    runtime.RemoveSubsystem(devices->render);
    runtime.RemoveSubsystem(devices->ui);
    runtime.RemoveSubsystem(devices->input);
    runtime.Reset();  // components let go of the device before it closes
    return status;
  };
  if (!cl_.screenshot.empty()) {
    // Fixed frame times, so the same build and flags give the same picture:
    // the frame that ends at the requested game time, or the first one after
    // effects and cameras have settled.
    const double dt = Runtime::kHeadlessFrameSeconds;
    const int frames = cl_.seconds ? std::max(1, static_cast<int>(std::lround(*cl_.seconds / dt)))
                                   : kScreenshotSettledFrame;
    for (int i = 1; i < frames && !runtime.quitRequested(); ++i) DisplayFrame(dt);
    render.RequestScreenshot(cl_.screenshot, cl_.screen == "icon");
    DisplayFrame(dt);
    if (!render.screenshotError().empty()) {
      std::fprintf(stderr, "kickdrive: %s\n", render.screenshotError().c_str());
      return finish(1);
    }
    return finish(0);
  }
  using Clock = std::chrono::steady_clock;
  return FrameLoop::Run(
      [this, last = Clock::now()]() mutable {
        Runtime& runtime = Runtime::Get();
        const auto now = Clock::now();
        // In whole ticks of the recording's clock, so that a replay repeats the frame exactly.
        DisplayFrame(InputTape::Quantize(std::chrono::duration<double>(now - last).count()));
        last = now;
        return !runtime.quitRequested() && !(cl_.seconds && Time::timeAsDouble() >= *cl_.seconds);
      },
      [finish] { return finish(0); });
}

void GameApp::DisplayFrame(double realSeconds) {
  if (viewer_) {
    if (!viewer_->DisplayFrame(realSeconds)) viewer_.reset();
  } else {
    Runtime::Get().Frame(realSeconds);
    MatchRecorder::AfterFrame();
  }
  if (!WatchReplayButton::requested) return;
  WatchReplayButton::requested = false;
  // The match just played, or in a replay's session the one replayed.
  const ReplayRecord* record = MatchRecorder::lastMatch() ? &*MatchRecorder::lastMatch()
                               : replay_                  ? &replay_->record()
                                                          : nullptr;
  std::string error;
  std::optional<ReplayPlayback> playback = record ? ReplayPlayback::From(*record, error) : std::nullopt;
  if (playback) return WatchReplay(std::move(*playback));
  Debug::LogError("there is no replay to watch" + (error.empty() ? std::string() : ": " + error));
}

void GameApp::WatchReplay(ReplayPlayback playback) {
  viewer_.emplace(std::move(playback), *input_);
  viewer_->Start();
}

void GameApp::RememberWindow(const RenderSystem& render) {
  GameSettings& settings = GameSettings::current;
  int width = 0, height = 0;
  render.WindowedSize(width, height);
  if (width <= 0 || height <= 0) return;
  const bool fullscreen = render.fullscreen();
  if (fullscreen == settings.fullscreen && width == settings.windowWidth && height == settings.windowHeight) return;
  settings.fullscreen = fullscreen;
  settings.windowWidth = std::clamp(width, GameSettings::kMinWindowSide, GameSettings::kMaxWindowSide);
  settings.windowHeight = std::clamp(height, GameSettings::kMinWindowSide, GameSettings::kMaxWindowSide);
  settings.Save();
}

int GameApp::RunHeadless(double gameSeconds) {
  auto start = std::chrono::steady_clock::now();
  // The run ends early at the results: nothing after them changes the match.
  int frames = Runtime::Get().RunGameSeconds(gameSeconds, [] {
    MatchRecorder::AfterFrame();
    const HudMenuManager* hud = HudMenuManager::instance.get();
    return hud && hud->isResultsShown();
  });
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Nobody can close an advert in a headless run, and the game waits behind it.
  if (Time::held()) std::fprintf(stderr, "kickdrive: a full-screen advert holds the game; the run ends here\n");
  const bool written = MatchRecorder::Finish();
  std::printf("%s\n", SummaryJson(frames, wall).c_str());
  std::fflush(stdout);
  return written ? 0 : 1;
}

int GameApp::RunReplayHeadless() {
  auto start = std::chrono::steady_clock::now();
  ReplayPlayback& replay = *replay_;
  // --seconds stops a replay early, as it stops a match.
  const double until = replay.setup().clock.time + cl_.seconds.value_or(std::numeric_limits<double>::infinity());
  while (!replay.finished() && !Runtime::Get().quitRequested() && Time::timeAsDouble() < until - 1e-9 &&
         replay.Step()) {
  }
  MatchTelemetry& telemetry = MatchTelemetry::Current();
  telemetry.Finish();
  replay.Stop();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string summary = SummaryJson(static_cast<int>(replay.frame()), wall);
  std::printf("%s\n", summary.c_str());
  std::fflush(stdout);
  const std::string recorded = replay.recordedSummary();
  if (replay.finished() && !recorded.empty() && recorded != MatchSummary::WithoutWallTime(summary))
    std::fprintf(stderr, "kickdrive: the replay ended differently from the recorded match, which ended %s\n",
                 recorded.c_str());
  std::string error;
  if (!cl_.telemetry.empty() && !telemetry.WriteCsv(cl_.telemetry, error)) {
    std::fprintf(stderr, "kickdrive: cannot write the match series to %s: %s\n", cl_.telemetry.c_str(), error.c_str());
    return 1;
  }
  return 0;
}

std::string GameApp::SummaryJson(int frames, double wallSeconds) { return MatchSummary::Json(frames, wallSeconds); }
