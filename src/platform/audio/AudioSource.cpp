/*
 * Hands playing and stopping to the sound output when one exists. Without one, Play stamps the
 * real time, Stop clears the stamp, and isPlaying() works the answer out from it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  if (AudioSystem* output = AudioSystem::Output())
    output->Start(*this, *clip, 1.0f, false);
  else
    silentStart_ = Time::realtimeAsDouble();
}

void AudioSource::Stop() {
  silentStart_ = -1.0;
  if (AudioSystem* output = AudioSystem::Output()) output->Stop(*this);
}

void AudioSource::PlayOneShot(const AudioClip& oneShotClip, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  ++oneShotCount_;
  if (AudioSystem* output = AudioSystem::Output()) output->Start(*this, oneShotClip, volumeScale, true);
}

bool AudioSource::isPlaying() const {
  if (AudioSystem* output = AudioSystem::Output()) return output->IsPlaying(*this);
  if (silentStart_ < 0.0 || !clip) return false;
  if (loop || pitch <= 0.0f) return true;
  // Pitch shortens the wait: a 3 s clip at pitch 2 counts as playing for 1.5 s. Pitches of zero or
  // less never reach the end, hence the case above.
  return (Time::realtimeAsDouble() - silentStart_) * pitch < clip->length();
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }
