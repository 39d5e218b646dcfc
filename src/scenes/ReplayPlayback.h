// Plays a recorded match again: starts the game afresh as the recorded
// session started (the surviving services from its seed), puts back its set-up (the random generator,
// the clocks, mode, level, ball, settings, the screen size without a window,
// the profile in memory), seats its driver, builds the match scene and feeds
// the recorded input through the input system, one recorded frame at a time,
// each with its recorded frame time. The data folder is read-only from the
// start until the replayed match's scene is left: no save, no reward, no
// analytics event. Leaving it (the next scene build) reads the profile from
// disk again and gives the session its own seat and settings back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "match/MatchSetup.h"
#include "match/MatchTelemetry.h"
#include "platform/files/ReplayFile.h"
#include "platform/input/InputEvent.h"

class InputSystem;

class ReplayPlayback {
 public:
  /// A playback of `record`; nothing, with a one-line `error`, when its
  /// set-up cannot be played.
  static std::optional<ReplayPlayback> From(ReplayRecord record, std::string& error);

  /// Builds the recorded match again and plays its input from its first
  /// frame on; `withoutWindow` also lays screens out for the recorded size.
  /// Everything in the runtime, the surviving services too, is made anew.
  /// The devices' events go to `onDeviceEvent` meanwhile.
  void Start(InputSystem& input, bool withoutWindow, std::function<void(const InputEvent&)> onDeviceEvent = {});
  /// Runs the next recorded frame, and samples the match's series
  /// (MatchTelemetry::Current); false when all have run.
  bool Step();
  /// Ends the playback: the input goes back to the player. The replayed
  /// scene stays read-only until it is left.
  void Stop();
  /// Called as any scene is about to be built: leaving a replayed scene.
  static void SceneBuilding();

  size_t frame() const { return frame_; }
  size_t frames() const { return record_.tape.frames(); }
  /// Every frame has run, or the match's results show.
  bool finished() const;

  const MatchSetup& setup() const { return setup_; }
  const ReplayRecord& record() const { return record_; }
  /// The recorded run's summary (without its wall time); "" when it has none.
  std::string recordedSummary() const;
  /// The goals and kills of the recorded match, by frame.
  const std::vector<MatchTelemetry::Mark>& marks() const { return marks_; }

 private:
  ReplayRecord record_;
  MatchSetup setup_;
  std::vector<MatchTelemetry::Mark> marks_;
  InputSystem* input_ = nullptr;
  size_t frame_ = 0;
};
