/*
 * Keeps one process-wide recorder that moves from armed to recording and back. Arm supplies the
 * input, MatchStarting captures the set-up and attaches a tape, AfterFrame samples the series, and
 * Close encodes and stores the result. All the normal ways of ending a match go through Close;
 * Disarm alone throws the recording away.
 */
#include "match/MatchRecorder.h"

#include <span>

#include "match/HudMenuManager.h"
#include "match/MatchSummary.h"
#include "platform/core/Debug.h"
#include "platform/core/Handle.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataFolder.h"
#include "platform/input/InputSystem.h"

namespace {
struct Recorder {
  InputSystem* input = nullptr;
  bool suspended = false;
  std::string recordPath, telemetryPath;
  bool recording = false;
  // The record being taped; Close moves it into last once it is complete.
  ReplayRecord current;
  // The recorded match's HUD, once its first frame has run: the match has
  // gone when it has.
  Handle<HudMenuManager> hud;
  std::optional<ReplayRecord> last;
  bool lastWritesOk = true;
};

Recorder& State() {
  static Recorder recorder;
  return recorder;
}

bool WriteTo(const std::string& path, std::span<const std::uint8_t> bytes, const char* what) {
  std::string error;
  if (AtomicFile::Replace(path, bytes, error)) return true;
  Debug::LogError("cannot write the " + std::string(what) + " to " + path + ": " + error);
  return false;
}

// Ends the recording: the summary and the marks close it, and it is kept.
bool Close() {
  Recorder& r = State();
  // With nothing open, the outcome of the last close is returned. Close can thus be called
  // repeatedly, and Finish still reports a failed write of an already closed match.
  if (!r.recording) return r.lastWritesOk;
  r.recording = false;
  // The input path holds a pointer to the tape inside current, so it is detached before the record
  // is encoded and moved away.
  r.input->Record(nullptr);
  MatchTelemetry::Current().Finish();
  ReplayRecord& record = r.current;
  record.result = {
      {MatchRecorder::kSummaryValue,
       MatchSummary::WithoutWallTime(MatchSummary::Json(static_cast<int>(record.tape.frames()), 0.0))},
      {MatchRecorder::kMarksValue, MatchTelemetry::MarksText(MatchTelemetry::Current().marks())},
  };
  const std::vector<std::uint8_t> bytes = ReplayFile::Encode(record);
  std::string error;
  if (DataFolder::readOnly())
    Debug::Log("the last match is not kept: the data folder is read-only");
  else if (DataFolder::Writable(error))
    WriteTo(MatchRecorder::LastMatchPath(), bytes, "last match");
  else
    Debug::Log("the last match is not kept: " + error);
  // Only the files named through Arm decide the result; failing to keep the last match is just
  // logged.
  bool ok = true;
  if (!r.recordPath.empty()) ok &= WriteTo(r.recordPath, bytes, "recording");
  if (!r.telemetryPath.empty() && !MatchTelemetry::Current().WriteCsv(r.telemetryPath, error)) {
    Debug::LogError("cannot write the match series to " + r.telemetryPath + ": " + error);
    ok = false;
  }
  r.last = std::move(record);
  r.current = {};
  r.lastWritesOk = ok;
  return ok;
}
}  // namespace

std::string MatchRecorder::LastMatchPath() { return DataFolder::Path() + kLastMatchFile; }

void MatchRecorder::Arm(InputSystem& input, std::string recordPath, std::string telemetryPath) {
  Recorder& r = State();
  r.input = &input;
  r.recordPath = std::move(recordPath);
  r.telemetryPath = std::move(telemetryPath);
}

void MatchRecorder::Disarm() {
  Recorder& r = State();
  if (r.recording) r.input->Record(nullptr);
  r.recording = false;
  r.current = {};
  r.input = nullptr;
}

bool MatchRecorder::armed() { return State().input != nullptr; }

void MatchRecorder::SetSuspended(bool suspended) {
  // Closed before the flag is set, so a match in progress is kept, not dropped.
  if (suspended) Close();
  State().suspended = suspended;
}

void MatchRecorder::MatchStarting(MatchSeat seat) {
  Recorder& r = State();
  if (!r.input || r.suspended) return;
  // Has to come before current is cleared, or the previous match would be lost.
  Close();
  r.current = {};
  r.current.gameVersion = kGameVersion;
  // Captured before the tape is attached, so the set-up describes the state ahead of the first
  // taped frame.
  const MatchSetup setup = MatchSetup::Capture(seat);
  r.current.setup = setup.ToValues();
  r.input->Record(&r.current.tape);
  MatchTelemetry::Current().Begin(setup.clock.time);
  r.hud = {};
  r.recording = true;
}

void MatchRecorder::AfterFrame() {
  Recorder& r = State();
  // Until a frame is on the tape there is nothing to sample, and the frame index below would fall
  // under zero.
  if (!r.recording || r.current.tape.frames() == 0) return;
  if (!r.hud) {
    r.hud = HudMenuManager::instance;
    if (!r.hud) return;
  }
  HudMenuManager* hud = r.hud.get();
  if (!hud || hud != HudMenuManager::instance.get()) {
    Close();
    return;
  }
  // Sampled before the results check, so the frame that brings up the results is still in the
  // series.
  MatchTelemetry::Current().Sample(r.current.tape.frames() - 1);
  if (hud->isResultsShown()) Close();
}

bool MatchRecorder::Finish() { return Close(); }

const std::optional<ReplayRecord>& MatchRecorder::lastMatch() { return State().last; }
