/*
 * Plays clips through a pool of OpenAL sources created up front. Start claims a free voice, and
 * Render, once a frame, either refreshes it from its owner's current settings or returns it to the
 * pool when the sound or the owner has ended. The global volume goes on the OpenAL listener, while
 * the source's own volume, one-shot scale and mix group go on the voice. Each clip is uploaded
 * once and its buffer is shared by all voices that play it.
 */
#include "platform/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace {
AudioSystem* output = nullptr;

void SayNoSound() {
  static bool said = false;
  if (!said) Debug::Log("audio: no sound device could be opened; the game runs silent");
  said = true;
}
}  // namespace

AudioSystem::AudioSystem() {
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  // A failure at either step undoes what was opened and leaves context_ null, which is how the
  // destructor knows there is nothing to tear down. Output() then stays null as well.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    SayNoSound();
    return;
  }
  device_ = device;
  context_ = context;
  // Positions are given relative to the listener (see HeardPosition); distances
  // attenuate as minDistance / distance, and nothing moves fast enough to
  // want a Doppler shift.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alDopplerFactor(0.0f);
  voices_.reserve(kVoices);
  for (int i = 0; i < kVoices; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    // A device may grant fewer sources than asked for; the pool then simply holds those it got.
    if (alGetError() != AL_NO_ERROR) break;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_MAX_DISTANCE, AudioSource::kMaxDistance);
    Voice voice;
    voice.source = source;
    voices_.push_back(voice);
  }
  // Upload every clip now so that the first explosion does not stall a frame.
  for (const AudioClip* clip : SynthesizedClips::Get().all()) BufferOf(*clip);
  // Published only once voices and buffers are ready, since sources start sounds through this
  // pointer.
  output = this;
  Runtime::Get().AddSubsystem(*this);
}

AudioSystem::~AudioSystem() {
  if (!context_) return;
  Runtime::Get().RemoveSubsystem(*this);
  output = nullptr;
  // Voices go before buffers because OpenAL refuses to delete a buffer still attached to a source.
  for (Voice& v : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  // The context must stop being current before it is destroyed.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

AudioSystem* AudioSystem::Output() { return output; }

int AudioSystem::playingVoices() const {
  int n = 0;
  for (const Voice& v : voices_) {
    if (!v.inUse) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    n += state == AL_PLAYING;
  }
  return n;
}

void AudioSystem::Render() {
  FollowListener();
  alListenerf(AL_GAIN, AudioListener::heardVolume());
  for (Voice& v : voices_) {
    if (!v.inUse) continue;
    AudioSource* owner = v.owner.get();
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // Covers sounds that ran out as well as owners destroyed while still sounding.
    if (!owner || state != AL_PLAYING) {
      Release(v);
      continue;
    }
    Apply(v, *owner);
  }
}

// One pass both ends the owner's earlier Play voice and finds the first free one. Releasing comes
// before the free check, so even with a full pool a restarted source can take over the voice it
// just gave up.
void AudioSystem::Start(AudioSource& owner, const AudioClip& clip, float volumeScale, bool oneShot) {
  Voice* free = nullptr;
  for (Voice& v : voices_) {
    if (!oneShot && v.inUse && !v.oneShot && v.owner.get() == &owner) Release(v);
    if (!v.inUse && !free) free = &v;
  }
  if (!free) return;
  free->owner = &owner;
  free->volumeScale = volumeScale;
  free->oneShot = oneShot;
  free->inUse = true;
  alSourcei(free->source, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
  // Refreshed here too, so that the sound starts from the listener's present place rather than the
  // one stored at the last Render.
  FollowListener();
  Apply(*free, owner);
  alSourcePlay(free->source);
}

void AudioSystem::Stop(const AudioSource& owner) {
  for (Voice& v : voices_)
    if (v.inUse && v.owner.get() == &owner) Release(v);
}

bool AudioSystem::IsPlaying(const AudioSource& owner) const {
  for (const Voice& v : voices_) {
    // Start leaves an owner at most one Play voice, so the first match settles the answer.
    if (!v.inUse || v.oneShot || v.owner.get() != &owner) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  return false;
}

// Called both at the start and on every Render, which is how changes to a playing source take
// effect. One-shots never loop, even on a looping source, and the lower limits keep gain from
// going negative and pitch above zero, as OpenAL requires.
void AudioSystem::Apply(const Voice& v, const AudioSource& owner) const {
  alSourcef(v.source, AL_GAIN, std::max(0.0f, owner.volume * v.volumeScale * AudioListener::MixVolume(owner.music)));
  alSourcef(v.source, AL_PITCH, std::max(0.01f, owner.pitch));
  alSourcei(v.source, AL_LOOPING, !v.oneShot && owner.loop ? AL_TRUE : AL_FALSE);
  alSourcef(v.source, AL_REFERENCE_DISTANCE, std::max(0.01f, owner.minDistance));
  Vector3 heard = HeardPosition(listenerPosition_, listenerRotation_, owner.transform().position(), owner.spatialBlend);
  alSource3f(v.source, AL_POSITION, heard.x, heard.y, heard.z);
}

// Example: an unturned listener at the origin and a source at (0, 0, 10) with blend 0.5 give (0,
// 0, -5), so the sound is also attenuated as if 5 away.
Vector3 AudioSystem::HeardPosition(Vector3 listener, Quaternion facing, Vector3 source, float spatialBlend) {
  // Spatial blend pulls the sound towards the listener's head: at 0 it sits
  // on the listener (no panning, no distance), at 1 where its object is.
  Vector3 local = Quaternion::Inverse(facing) * (source - listener) * std::clamp(spatialBlend, 0.0f, 1.0f);
  // Our axes are X right, Y up, Z forward; OpenAL's listener looks down -Z.
  return {local.x, local.y, -local.z};
}

void AudioSystem::Release(Voice& v) {
  // The source has to be stopped first, as OpenAL rejects a buffer change on a playing one.
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  v.owner.reset();
  v.inUse = false;
}

void AudioSystem::FollowListener() {
  if (AudioListener* listener = AudioListener::active()) {
    listenerPosition_ = listener->transform().position();
    listenerRotation_ = listener->transform().rotation();
  } else {
    listenerPosition_ = Vector3::zero();
    listenerRotation_ = Quaternion::identity();
  }
}

// Clips are matched by address, so two clips with equal samples still get a buffer each.
unsigned AudioSystem::BufferOf(const AudioClip& clip) {
  for (const auto& [c, buffer] : buffers_)
    if (c == &clip) return buffer;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto& samples = clip.samples();
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples[0])),
               clip.frequency());
  buffers_.emplace_back(&clip, buffer);
  return buffer;
}
