// A simple CPU particle effect: particles leave the object's position in a
// cone around a direction, fly in world space (they stay behind when the
// emitter moves), grow or shrink and fade over their lifetime, and are drawn
// as camera-facing soft discs. Emission can be switched on and off; particles
// already out live on. Activating the object (or enabling the component)
// starts afresh: old particles are cleared and `burstCount` are emitted.
// The render system advances enabled emitters once per frame by the scaled
// frame time; without a graphics device nothing advances or draws.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Texture.h"

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0;       // seconds since emission
  float lifetime = 1;  // seconds
  float phase = 0;     // radians into its sway, so that neighbours wander apart
};

class ParticleEmitter : public Component {
 public:
  /// Emission on: `rateOverTime` new particles per second.
  bool emitting = true;
  float rateOverTime = 10.0f;
  /// Particles emitted at once each time the emitter is enabled.
  int burstCount = 0;
  float startLifetime = 1.5f;  // seconds
  float startSpeed = 2.0f;     // metres per second
  float startSize = 0.5f;      // diameter in metres
  float endSize = 1.0f;        // diameter at the end of life
  /// Width over height of each particle's quad: a falling streak is tall and
  /// thin, and every pixel of the quad is blended, seen or not.
  float aspect = 1.0f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  /// Particles start anywhere in a box of these half-extents round the
  /// object's position, in its frame (zero: at the position itself).
  Vector3 emissionBox;
  /// Emission direction in the object's frame, and the cone's half angle in degrees.
  Vector3 direction = Vector3::up();
  float spreadAngle = 20.0f;
  /// Multiples of 9.81 m/s^2 pulling particles down (negative: they rise).
  float gravityModifier = 0.0f;
  /// Each particle wanders round its path in a level circle of this radius
  /// (metres), once every `swayPeriod` seconds: snowflakes in the air.
  float swayRadius = 0.0f;
  float swayPeriod = 2.0f;
  int maxParticles = 500;
  /// Blend by adding light (fire, sparks) instead of covering (smoke).
  bool additive = false;
  /// None: a soft round dot.
  std::shared_ptr<Texture> texture;

  /// Emits `count` particles now (at most up to `maxParticles` alive).
  void Emit(int count);
  /// Removes every particle.
  void Clear() { particles_.clear(); }
  /// Advances the particles by `dt` seconds and emits what the rate asks for.
  void Simulate(float dt);
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override { enabledEmitters_.Remove(*this); }
  static const std::vector<ParticleEmitter*>& enabledEmitters() { return enabledEmitters_.items(); }

 private:
  friend class EnabledList<ParticleEmitter>;
  float NextRandom();  // 0..1; each emitter has its own stream, apart from the game's

  static inline EnabledList<ParticleEmitter> enabledEmitters_;
  size_t enabledIndex_ = EnabledList<ParticleEmitter>::kNone;
  std::vector<Particle> particles_;
  float emitDebt_ = 0.0f;  // fractional particles owed by the rate
  std::uint32_t randomState_ = 0x9e3779b9u;
};
