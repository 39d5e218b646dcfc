/*
 * Rebuilds a recorded match and runs it frame by frame, while keeping the session's own settings
 * aside. A record is first checked and turned into a playback; starting it resets the runtime,
 * applies the recorded set-up and loads the stadium, and each step then advances one taped frame.
 * The saved session lives in one static shared by all playbacks, so it outlasts the playback
 * object. Stopping only marks the replay as over; the next scene build puts the session back.
 */
#include "scenes/ReplayPlayback.h"

#include "match/HudMenuManager.h"
#include "match/MatchRecorder.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/files/DataFolder.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/Navigation.h"
#include "platform/render/Screen.h"
#include "platform/services/MobileAds.h"
#include "platform/vehicle/CarSettings.h"
#include "scenes/Scenes.h"
#include "state/GameSettings.h"
#include "state/PlayerDataController.h"

namespace {
// The session's own seat and settings while a replayed match is up.
struct Session {
  bool replayedScene = false;
  bool playing = false;  // scene loads now are the recorded match's own
  MatchSeat seat;
  int handlingPreset = 0;
  bool tilt = false, wheel = false, advertsFill = true;
  bool readOnly = false;  // the data folder, as the session had it
};

Session& Saved() {
  static Session session;
  return session;
}
}  // namespace

// A record without marks is accepted and leaves the list empty; only marks that fail to parse
// refuse it.
std::optional<ReplayPlayback> ReplayPlayback::From(ReplayRecord record, std::string& error) {
  ReplayPlayback playback;
  if (!MatchSetup::FromValues(record.setup, playback.setup_, error)) return std::nullopt;
  if (const std::string* marks = ReplayRecord::Find(record.result, MatchRecorder::kMarksValue);
      marks && !MatchTelemetry::ParseMarks(*marks, playback.marks_)) {
    error = "its list of goals and kills is not readable";
    return std::nullopt;
  }
  // Moved last, because `marks` points into the record's own result values.
  playback.record_ = std::move(record);
  return playback;
}

void ReplayPlayback::Start(InputSystem& input, bool withoutWindow,
                           std::function<void(const InputEvent&)> onDeviceEvent) {
  Session& saved = Saved();
  // Saved on the first start only. A restart, as when seeking backwards, finds the flag still set;
  // saving again would store the replay's settings as the session's.
  if (!saved.replayedScene)
    saved = {.replayedScene = true,
             .seat = SessionSeat(),
             .handlingPreset = CarSettings::handlingPreset,
             .tilt = CarSettings::useAccelerometerForSteering,
             .wheel = CarSettings::useSteeringWheelForSteering,
             .advertsFill = MobileAds::fillEnabled(),
             .readOnly = DataFolder::readOnly()};
  // Set before the load below, so that SceneBuilding does not take the match's own scene for
  // leaving the replay.
  saved.playing = true;
  DataFolder::SetReadOnly(true);
  MatchRecorder::SetSuspended(true);

  // The game as a fresh start of the recorded session had it: the services
  // made from the session's seed, then everything as the match began.
  Runtime::Get().Reset();
  Random::InitState(setup_.random.seed);
  RegisterScenes();
  Navigation::Get();
  CreateSurvivingServices();
  setup_.Apply();
  setup_.ApplyProfile();
  if (withoutWindow) Screen::SetSize(setup_.screenWidth, setup_.screenHeight);
  SetMatchAutopilot(setup_.seat.autopilot);
  SetMatchStartsItself(setup_.seat.startsItself);
  input_ = &input;
  // The input system gets the address of this object's tape, so the playback must stay in place
  // until Stop.
  input.Play(&record_.tape, std::move(onDeviceEvent));
  frame_ = 0;
  MatchTelemetry::Current().Begin(setup_.clock.time);
  SceneManager::LoadSceneNow(SceneNames::Stadium);
}

// With 3 taped frames, calls run and sample frames 0, 1 and 2, and the fourth returns false. Shown
// results do not stop it: callers check finished() for that.
bool ReplayPlayback::Step() {
  if (frame_ >= frames()) return false;
  Runtime::Get().Frame(record_.tape.FrameSeconds(frame_));
  MatchTelemetry::Current().Sample(frame_);
  ++frame_;
  return true;
}

void ReplayPlayback::Stop() {
  if (input_) input_->Play(nullptr);
  input_ = nullptr;
  GameSettings::current.Apply();  // the player's bindings and sizes: the fresh start reset them
  Saved().playing = false;
}

bool ReplayPlayback::finished() const {
  const HudMenuManager* hud = HudMenuManager::instance.get();
  return frame_ >= frames() || (hud && hud->isResultsShown());
}

std::string ReplayPlayback::recordedSummary() const {
  const std::string* summary = ReplayRecord::Find(record_.result, MatchRecorder::kSummaryValue);
  return summary ? *summary : "";
}

// Does nothing unless a replayed scene is up and its playback has stopped; clearing the flag makes
// the restore happen once per replay.
void ReplayPlayback::SceneBuilding() {
  Session& saved = Saved();
  if (!saved.replayedScene || saved.playing) return;
  saved.replayedScene = false;
  DataFolder::SetReadOnly(saved.readOnly);
  MatchRecorder::SetSuspended(false);
  SetMatchAutopilot(saved.seat.autopilot);
  SetMatchStartsItself(saved.seat.startsItself);
  CarSettings::handlingPreset = saved.handlingPreset;
  CarSettings::useAccelerometerForSteering = saved.tilt;
  CarSettings::useSteeringWheelForSteering = saved.wheel;
  MobileAds::SetFillEnabled(saved.advertsFill);
  GameSettings::current.Apply();
  // Replaces the recorded profile still held in memory.
  if (PlayerDataController* profile = PlayerDataController::Instance.get()) profile->Load();
}
