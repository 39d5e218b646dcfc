// Sparks where a car hits something hard: on a contact at more than
// `minimumSpeed` metres per second the spark emitter jumps to the contact
// point and throws a burst, more sparks the harder the hit. Wheels rolling
// over the ground never get here: the ground meets only the wheel colliders.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/ParticleEmitter.h"

class ImpactSparks final : public Component {
 public:
  Handle<ParticleEmitter> sparks;
  float minimumSpeed = 6.0f;  // metres per second, along the contact's normal or across it
  int sparksPerHit = 14;      // at the minimum speed; twice the speed, twice the sparks (up to 4x)

  void OnCollisionEnter(const Collision& collision) override;
};
