// The sound output over OpenAL: one device and context, a fixed pool of
// voices, the clips' sample buffers. It takes part in the frame at its end:
// the listener follows the active AudioListener, playing voices follow their
// sources' settings and positions, and finished voices return to the pool.
//
// Created only for runs with a window. Without a sound device it stays silent
// (and says so once); sources then keep time by themselves.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Vector3.h"

class AudioClip;
class AudioSource;

class AudioSystem final : public Subsystem {
 public:
  /// Sounds that can play at once; a sound that finds no free voice is not heard.
  static constexpr int kVoices = 64;

  /// Opens the default sound device and joins the frame.
  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The open output, or nullptr when sound is off (headless or no device).
  static AudioSystem* Output();

  /// Voices sounding now, Play and one-shots together.
  int playingVoices() const;

  /// Where OpenAL hears a sound at `source` (world) from a listener at
  /// `listener` turned by `facing`: in the listener's frame, OpenAL's axes
  /// (right +X, up +Y, ahead -Z), pulled towards the head by 1 - spatialBlend.
  static Vector3 HeardPosition(Vector3 listener, Quaternion facing, Vector3 source, float spatialBlend);

  void Render() override;

 private:
  friend class AudioSource;

  struct Voice {
    unsigned source = 0;
    Handle<AudioSource> owner;
    float volumeScale = 1.0f;
    bool oneShot = false;
    bool inUse = false;
  };

  /// Starts `clip` on a free voice for `owner`; Play (not one-shot) first
  /// ends the owner's previous Play voice.
  void Start(AudioSource& owner, const AudioClip& clip, float volumeScale, bool oneShot);
  /// Ends every voice of `owner`.
  void Stop(const AudioSource& owner);
  /// The owner's Play voice is sounding.
  bool IsPlaying(const AudioSource& owner) const;

  void Apply(const Voice& voice, const AudioSource& owner) const;
  void Release(Voice& voice);
  void FollowListener();
  unsigned BufferOf(const AudioClip& clip);

  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  std::vector<Voice> voices_;
  std::vector<std::pair<const AudioClip*, unsigned>> buffers_;
  Vector3 listenerPosition_;
  Quaternion listenerRotation_;
};
