#include "GameApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "match/HudMenuManager.h"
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
#include "platform/input/InputSystem.h"
#include "platform/nav/Navigation.h"
#include "platform/nrbf/Json.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/MobileAds.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MatchScreens.h"
#include "scenes/MenuScene.h"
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

const char* ModeName(MConstants::GAME_MODES mode) {
  switch (mode) {
    case MConstants::GAME_MODES::FREE: return "free";
    case MConstants::GAME_MODES::LEVEL: return "level";
    case MConstants::GAME_MODES::SOCCER_MODE: return "soccer";
  }
  return "soccer";
}
}  // namespace

void GameApp::StartSession() {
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
  CreateSurvivingServices();

  // In a window the game starts at the main menu unless a mode is given;
  // headless, without a mode it plays the match a fresh process starts with.
  const bool results = cl_.screen == "results";
  if (cl_.mode == CommandLine::Mode::Menu && !cl_.headless && !results) {
    SceneManager::LoadSceneNow(SceneNames::UIScene);
    if (!cl_.screen.empty()) OpenMenuScreen(cl_.screen);
    return;
  }
  switch (cl_.mode) {
    case CommandLine::Mode::Free: MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE; break;
    case CommandLine::Mode::Level: MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL; break;
    case CommandLine::Mode::Soccer: MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE; break;
    case CommandLine::Mode::Menu: break;
  }
  if (cl_.level > 0) MConstants::CurrentLevelNumber = cl_.level;
  if (cl_.magnetBall)
    MConstants::MagnetMode = *cl_.magnetBall ? MConstants::SOCCER_MODE::MAGNET : MConstants::SOCCER_MODE::NON_MAGNET;
  SceneManager::LoadSceneNow(SceneNames::Stadium);
  if (results) OpenResultsScreen(true);
}

void GameApp::BecomeDemo(const std::string& reason) {
  std::fprintf(stderr, "kickdrive: %s; playing a short headless demo match with the autopilot instead\n",
               reason.c_str());
  cl_.headless = true;
  cl_.autopilot = true;
  if (!cl_.seconds) cl_.seconds = kDemoSeconds;
}

int GameApp::Run() {
  Debug::SetQuiet(cl_.quiet);
  DataFolder::SetOverride(cl_.dataDir);
  if (cl_.printProfile || cl_.printPromo) return PrintStoredFiles();
  // A broken level file stops the game here, never in the middle of a match.
  std::string levelError;
  if (!LoadMatchLevels(levelError)) {
    std::fprintf(stderr, "kickdrive: %s\n", levelError.c_str());
    return 1;
  }
  if (!cl_.headless && cl_.screenshot.empty() && !Window::HasDisplay())
    BecomeDemo("no display (DISPLAY and WAYLAND_DISPLAY are unset)");
  if (!cl_.headless) {
    if (std::optional<int> status = RunWindowed()) return *status;
    BecomeDemo(Window::UnansweredDisplay());
  }
  StartSession();
  int status = RunHeadless(cl_.seconds.value_or(kDefaultHeadlessSeconds));
  Runtime::Get().Reset();  // every OnDisable and OnDestroy runs before the process ends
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
  RenderSystem render;
  InputSystem input;
  UiSystem ui;
  std::string error;
  WindowDef window;
  window.width = cl_.width;
  window.height = cl_.height;
  if (!render.Open(window, error)) {
    std::fprintf(stderr, "kickdrive: %s\n", error.c_str());
    return 1;
  }
  // SDL falls back to drawing offscreen when the display named in the
  // environment does not answer; a game nobody can see is no use.
  if (cl_.screenshot.empty() && render.offscreen()) return std::nullopt;
  // Sound plays only in a window; screenshots and headless runs open no device.
  std::unique_ptr<AudioSystem> audio;
  if (cl_.screenshot.empty()) audio = std::make_unique<AudioSystem>();
  if (!input.Open(error)) Debug::LogError(error + "; the keyboard and gamepads are not read");
  Runtime& runtime = Runtime::Get();
  runtime.AddSubsystem(input);
  runtime.AddSubsystem(ui);  // after input: reads this frame's snapshot
  runtime.AddSubsystem(render);
  StartSession();

  const auto finish = [&runtime, &render, &ui, &input](int status) {
    runtime.RemoveSubsystem(render);
    runtime.RemoveSubsystem(ui);
    runtime.RemoveSubsystem(input);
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
    for (int i = 1; i < frames && !runtime.quitRequested(); ++i) runtime.Frame(dt);
    render.RequestScreenshot(cl_.screenshot);
    runtime.Frame(dt);
    if (!render.screenshotError().empty()) {
      std::fprintf(stderr, "kickdrive: %s\n", render.screenshotError().c_str());
      return finish(1);
    }
    return finish(0);
  }
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  return FrameLoop::Run(
      [this, &runtime, last]() mutable {
        auto now = Clock::now();
        runtime.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        return !runtime.quitRequested() && !(cl_.seconds && Time::timeAsDouble() >= *cl_.seconds);
      },
      [finish] { return finish(0); });
}

int GameApp::RunHeadless(double gameSeconds) {
  auto start = std::chrono::steady_clock::now();
  // The run ends early at the results: nothing after them changes the match.
  int frames = Runtime::Get().RunGameSeconds(gameSeconds, [] {
    const HudMenuManager* hud = HudMenuManager::instance.get();
    return hud && hud->isResultsShown();
  });
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Nobody can close an advert in a headless run, and the game waits behind it.
  if (Time::held()) std::fprintf(stderr, "kickdrive: a full-screen advert holds the game; the run ends here\n");
  std::printf("%s\n", SummaryJson(frames, wall).c_str());
  std::fflush(stdout);
  return 0;
}

std::string GameApp::SummaryJson(int frames, double wallSeconds) {
  // The match as it stands: decided once its results are showing.
  const HudMenuManager* hud = HudMenuManager::instance.get();
  const char* outcome = "none";
  if (hud && hud->isResultsShown()) outcome = MConstants::isPlayerWin ? "won" : "lost";
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"mode\":\"%s\",\"level\":%d,\"ball\":\"%s\",\"outcome\":\"%s\",\"player_score\":%d,"
                "\"opponent_score\":%d,\"kills\":%d,\"game_time\":%.3f,\"frames\":%d,\"wall_time\":%.3f}",
                ModeName(MConstants::CurrentGameMode), MConstants::CurrentLevelNumber,
                MConstants::MagnetMode == MConstants::SOCCER_MODE::MAGNET ? "magnet" : "plain", outcome,
                hud ? hud->playerScore : 0, hud ? hud->opponentScore : 0, hud ? hud->TotalEnemiesKilled : 0,
                Time::timeAsDouble(), frames, wallSeconds);
  return line;
}
