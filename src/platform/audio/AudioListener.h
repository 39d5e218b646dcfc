// The ears of the scene: sounds are heard from the transform of the listener
// enabled last (normally on the active camera). The global volume scales
// everything that plays; pausing sets it to 0 and resuming restores it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class AudioListener final : public Component {
 public:
  /// Global volume, 0..1 (values outside are clamped). It is not reset by scene loads.
  static void SetVolume(float volume);
  static float volume();
  /// What the output plays at: the global volume, or silence while game time
  /// is held (the volume the game set is kept for afterwards).
  static float heardVolume();
  /// The player's music and effects volumes, 0..1 (clamped), under the global volume.
  static void SetMixVolumes(float effects, float music);
  /// What a source plays at before the global volume: its group's volume.
  static float MixVolume(bool music);
  /// The listener sounds are heard from, or nullptr when none is enabled.
  static AudioListener* active();

  void OnEnable() override;
  void OnDisable() override;
};
