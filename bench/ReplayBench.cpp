// What recording a match costs a frame: the tap on the input path (a frame's
// time and its events appended to the tape) and the sample of the match's
// series taken after the frame, on the busiest soccer level; against the
// frame itself, whose time the recording must stay under 1% of.
#include <benchmark/benchmark.h>

#include <string>

#include "match/MatchRecorder.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

namespace {
constexpr int kBusiestSoccerLevel = 13;

// The soccer match ten seconds in, the built-in driver playing, recorded or not.
bool StartMatch(benchmark::State& state, InputSystem& input, bool recorded) {
  std::string error;
  if (!LoadMatchLevels(error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  Runtime::Get().Reset();
  Random::InitState(1);
  MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE;
  MConstants::CurrentLevelNumber = kBusiestSoccerLevel;
  RegisterScenes();
  SetMatchAutopilot(true);
  Runtime::Get().AddSubsystem(input);
  if (recorded) MatchRecorder::Arm(input);
  SceneManager::LoadSceneNow(SceneNames::Stadium);
  Runtime::Get().RunGameSeconds(10.0, [] {
    MatchRecorder::AfterFrame();
    return false;
  });
  return true;
}

void StopMatch(InputSystem& input) {
  MatchRecorder::Disarm();
  Runtime::Get().RemoveSubsystem(input);
  SetMatchAutopilot(false);
  Runtime::Get().Reset();
}

// A key pressed or let go every fourth frame, as fingers on the keys go.
void InjectSomeKeys(InputSystem& input, int frame) {
  if (frame % 4 != 0) return;
  InputEvent key;
  key.key = KeyCode::W;
  key.type = frame % 8 ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
  input.Inject(key);
}

// A whole frame of the match, with the recording (1) or without (0).
void BM_Replay_MatchFrame(benchmark::State& state) {
  InputSystem input;
  if (!StartMatch(state, input, state.range(0) == 1)) return;
  for (auto _ : state) {
    Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
    MatchRecorder::AfterFrame();
  }
  StopMatch(input);
}
BENCHMARK(BM_Replay_MatchFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The recording's own work in that match: the input tap (a key event every
// fourth frame) and the series' sample, measured on their own.
void BM_Replay_RecordingPerFrame(benchmark::State& state) {
  InputSystem input;
  if (!StartMatch(state, input, true)) return;
  int frame = 0;
  for (auto _ : state) {
    InjectSomeKeys(input, ++frame);
    input.BeginFrame();
    MatchRecorder::AfterFrame();
  }
  StopMatch(input);
}
BENCHMARK(BM_Replay_RecordingPerFrame)->Unit(benchmark::kNanosecond);

// The same input frame without a recording: what the tap adds is the difference.
void BM_Replay_InputFrameUnrecorded(benchmark::State& state) {
  InputSystem input;
  int frame = 0;
  for (auto _ : state) {
    InjectSomeKeys(input, ++frame);
    input.BeginFrame();
  }
}
BENCHMARK(BM_Replay_InputFrameUnrecorded)->Unit(benchmark::kNanosecond);
}  // namespace
