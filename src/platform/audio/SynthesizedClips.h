// Every sound of the game, synthesised from code: no sound files ship with it.
// The clips are built together on first use (the audio output asks for them at
// start-up) and live until the process ends. The loops repeat without a click.
#pragma once

#include "platform/audio/AudioClip.h"

class SynthesizedClips {
 public:
  static constexpr int kFrequency = 22050;

  /// The one set of clips, built on the first call.
  static const SynthesizedClips& Get();
  /// Builds a fresh set; the game uses the one Get() keeps.
  SynthesizedClips();

  AudioClip engineLoop;     // 1 s loop of an idling engine; pitch 1..2 revs it up
  AudioClip skidLoop;       // 1 s loop of squealing tyres
  AudioClip crash;          // metal bodywork hitting something
  AudioClip goalHorn;       // stadium air horn
  AudioClip pickupChime;    // two rising bell notes
  AudioClip countdownBeep;  // one short start-light beep
  AudioClip missileLaunch;  // ignition and rocket whoosh
  AudioClip explosion;      // boom with a long rumbling tail
  AudioClip typingClick;    // one key of a typewriter
  AudioClip zombieRoar;     // growling walker
};
