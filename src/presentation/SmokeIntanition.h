// A burst of tyre smoke with a fading skid sound: each time the component is
// enabled, every wheel smokes for 1.2 s and the skid sound starts 0.2 s in at
// full volume, fading out over a second. The emitters are copies of
// wheelSmoke, one per wheel, made by SmokeInit(); a burst enabled before
// anyone ran SmokeInit() makes them first instead of failing.
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleEmitter.h"

class Prefab;

class SmokeIntanition final : public Component {
 public:
  std::vector<Handle<WheelCollider>> allWheelColliders;
  Handle<AudioSource> audioSkidMarks;
  const Prefab* wheelSmoke = nullptr;

  /// One emitter per wheel, emission off, at the wheel's centre.
  void SmokeInit();
  void OnEnable() override;
  void FixedUpdate() override;
  void SmokeInstantiateRate();
  void DisableSmoke();
  void disaleSkidSound();
  void StartSkidSound();

  const std::vector<Handle<ParticleEmitter>>& particles() const { return wheelParticles; }
  const OperationTable& operations() const override;

 private:
  std::vector<Handle<ParticleEmitter>> wheelParticles;
};
