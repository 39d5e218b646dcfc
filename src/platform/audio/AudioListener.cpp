/*
 * Keeps three process-wide volume levels and the list of enabled listeners. Enabling appends to
 * the list, disabling removes from it, and the active listener is read from its back, so disabling
 * the newest one hands hearing back to the one enabled before it.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace {
float globalVolume = 1.0f;
float effectsVolume = 1.0f;
float musicVolume = 1.0f;
// The constant is there for its initialiser, which registers the reset.
[[maybe_unused]] const bool kResetWithTheRuntime = Runtime::AddProcessReset([] {
  globalVolume = effectsVolume = musicVolume = 1.0f;
});
// Enabled listeners in the order they were enabled; the last one hears.
std::vector<Handle<AudioListener>>& Enabled() {
  static std::vector<Handle<AudioListener>> listeners;
  return listeners;
}
}  // namespace

void AudioListener::SetVolume(float volume) { globalVolume = std::clamp(volume, 0.0f, 1.0f); }

float AudioListener::volume() { return globalVolume; }

void AudioListener::SetMixVolumes(float effects, float music) {
  effectsVolume = std::clamp(effects, 0.0f, 1.0f);
  musicVolume = std::clamp(music, 0.0f, 1.0f);
}

float AudioListener::MixVolume(bool music) { return music ? musicVolume : effectsVolume; }

float AudioListener::heardVolume() { return Time::held() ? 0.0f : globalVolume; }

AudioListener* AudioListener::active() {
  // Only dead handles at the back are dropped; one further down cannot be chosen until those above
  // it have gone.
  auto& listeners = Enabled();
  while (!listeners.empty() && !listeners.back()) listeners.pop_back();
  return listeners.empty() ? nullptr : listeners.back().get();
}

void AudioListener::OnEnable() { Enabled().push_back(this); }

void AudioListener::OnDisable() {
  auto& listeners = Enabled();
  listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                 [this](const Handle<AudioListener>& h) { return !h || h.get() == this; }),
                  listeners.end());
}
