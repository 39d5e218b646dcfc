// Every sound of the game, synthesised from code: no sound files ship with it.
// One set serves the whole process, every car and effect sharing its clips.
// A clip's samples are made when first asked for, which the audio output
// does for all of them as it opens; a run without sound makes none. The
// loops repeat without a click.
#pragma once

#include <array>

#include "platform/audio/AudioClip.h"

class SynthesizedClips {
 public:
  static constexpr int kFrequency = 22050;

  /// The one set of clips, built on the first call.
  static const SynthesizedClips& Get();
  /// Builds a fresh set; the game uses the one Get() keeps.
  SynthesizedClips();

  /// Every clip of the set.
  std::array<const AudioClip*, 11> all() const;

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
  AudioClip menuTune;       // 8 s loop of light music for the menus: C, G, Am, F
};
