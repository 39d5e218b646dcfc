// Audio costs: building every clip at start-up, and the end-of-frame update
// of a match's worth of playing, moving sources on OpenAL's null device.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace {
void BM_Audio_SynthesizeClips(benchmark::State& state) {
  for (auto _ : state) {
    // A new object is built on every pass, not the shared one from Get(), so that construction
    // stays inside the timing.
    SynthesizedClips clips;
    for (const AudioClip* clip : clips.all()) benchmark::DoNotOptimize(clip->samples().data());
  }
}
BENCHMARK(BM_Audio_SynthesizeClips)->Unit(benchmark::kMillisecond);

// Seven cars with engine and skid loops: 14 voices.
void BM_Audio_FrameUpdate14Voices(benchmark::State& state) {
  // Has to come before the AudioSystem is made, because OpenAL Soft reads the variable while it
  // initialises. The final 1 replaces a value already set in the environment.
  setenv("ALSOFT_DRIVERS", "null", 1);
  Runtime::Get().Reset();
  AudioSystem audio;
  if (!AudioSystem::Output()) {
    state.SkipWithError("no null sound device");
    return;
  }
  const SynthesizedClips& clips = SynthesizedClips::Get();
  GameObject::Create("Camera").AddComponent<AudioListener>();
  for (int car = 0; car < 7; ++car) {
    GameObject& body = GameObject::Create("Car");
    body.transform().SetPosition({car * 4.0f, 0, 10});
    for (const AudioClip* clip : {&clips.engineLoop, &clips.skidLoop}) {
      auto& source = GameObject::Create("Sound", &body.transform()).AddComponent<AudioSource>();
      source.clip = clip;
      source.loop = true;
      source.spatialBlend = 1.0f;
      source.minDistance = 5.0f;
      source.Play();
    }
    // Moves the car from z 10 to z 11 once its sounds have started; they are its children, so they
    // move with it.
    body.transform().SetPosition({car * 4.0f, 0, 11});
  }
  // Calls Render directly and not Runtime::Frame, so the timing leaves out the scene's own
  // component updates.
  for (auto _ : state) audio.Render();
  state.counters["voices"] = audio.playingVoices();
  Runtime::Get().Reset();
}
BENCHMARK(BM_Audio_FrameUpdate14Voices)->Unit(benchmark::kMicrosecond);
}  // namespace
