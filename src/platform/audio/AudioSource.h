// A sound emitter on an object. Its settings are plain fields that may change
// while it plays; the output picks them up at the end of each frame, when the
// sound also follows the object's position.
//
// Without a sound output (headless, or no device) it stays silent but keeps
// time: isPlaying() reports whether the clip would still be heard, counted in
// real time, so game logic behaves the same with or without sound.
#pragma once

#include "platform/core/Component.h"

class AudioClip;

class AudioSource final : public Component {
 public:
  /// Sounds beyond this distance are no quieter than at it.
  static constexpr float kMaxDistance = 500.0f;

  const AudioClip* clip = nullptr;
  /// 0..1.
  float volume = 1.0f;
  /// Playback speed factor: 2 plays an octave higher and twice as fast.
  float pitch = 1.0f;
  bool loop = false;
  /// Metres: full volume within it; beyond, volume falls as minDistance / distance.
  float minDistance = 1.0f;
  /// 0: heard flat wherever it is (music, UI); 1: fully positional.
  float spatialBlend = 0.0f;
  /// Music is set by the player's music volume; everything else by the effects volume.
  bool music = false;
  /// Plays `clip` each time the source is enabled (a scene's music).
  bool playOnAwake = false;

  /// Plays `clip` from its start, cutting off what this source played with Play before.
  void Play();
  /// Stops the clip and the one-shots of this source.
  void Stop();
  /// Plays `oneShotClip` once on top of whatever this source already plays,
  /// with this source's settings and volume × `volumeScale`.
  void PlayOneShot(const AudioClip& oneShotClip, float volumeScale = 1.0f);
  /// The clip started with Play is still sounding (one-shots do not count).
  bool isPlaying() const;
  /// One-shots this source has started, heard or not: how game logic and its
  /// tests tell that a sound effect was played.
  int oneShotCount() const { return oneShotCount_; }

  void OnEnable() override;
  /// A deactivated or disabled source falls silent.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  double silentStart_ = -1.0;
  int oneShotCount_ = 0;  // realtime of the last Play without an output; -1 when stopped
};
