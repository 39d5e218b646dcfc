/*
 * Runs a particle effect on the CPU. Enabling clears the old particles and emits the burst; after
 * that Simulate moves and ages the living, removes the expired and lets Emit add what the rate has
 * earned. Random draws come from the emitter's own state, which carries on through re-enabling.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"

void ParticleEmitter::OnEnable() {
  enabledEmitters_.Add(*this);
  particles_.clear();
  emitDebt_ = 0.0f;
  if (burstCount > 0) Emit(burstCount);
}

float ParticleEmitter::NextRandom() {
  // xorshift32: cheap, and independent of the game's seeded generator so that
  // drawing effects never changes a match.
  randomState_ ^= randomState_ << 13;
  randomState_ ^= randomState_ >> 17;
  randomState_ ^= randomState_ << 5;
  // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
  return static_cast<float>(randomState_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::Emit(int count) {
  if (maxParticles < 1) return;
  // Reserving the full limit once keeps later emission from reallocating.
  if (particles_.capacity() < static_cast<size_t>(maxParticles)) particles_.reserve(maxParticles);
  Vector3 origin = transform().position();
  Quaternion rotation = transform().rotation();
  Vector3 axis = direction.normalized();
  if (axis == Vector3::zero()) axis = Vector3::up();
  // A basis around the cone's axis.
  Vector3 side = std::fabs(axis.y) < 0.99f ? Vector3::Cross(axis, Vector3::up()).normalized() : Vector3::right();
  Vector3 other = Vector3::Cross(axis, side);
  float maxTilt = std::clamp(spreadAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // The square root spreads directions evenly over the cone's cross-section; a plain random tilt
    // would crowd them round the axis.
    float tilt = maxTilt * std::sqrt(NextRandom());
    float turn = 2.0f * Mathf::PI * NextRandom();
    Vector3 local = axis * std::cos(tilt) + (side * std::cos(turn) + other * std::sin(turn)) * std::sin(tilt);
    Vector3 start = origin;
    if (emissionBox != Vector3::zero())
      start += rotation * Vector3{emissionBox.x * (2 * NextRandom() - 1), emissionBox.y * (2 * NextRandom() - 1),
                                  emissionBox.z * (2 * NextRandom() - 1)};
    particles_.push_back(
        {start, rotation * local * startSpeed, 0.0f, std::max(startLifetime, 1e-3f), 2.0f * Mathf::PI * NextRandom()});
  }
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0.0f) return;
  Vector3 gravity = Vector3::down() * (9.81f * gravityModifier * dt);
  // The sway is a drift added to the position, not to the velocity, so it
  // never builds up: the particle circles its straight path.
  const float turnRate = swayRadius > 0.0f && swayPeriod > 0.0f ? 2.0f * Mathf::PI / swayPeriod : 0.0f;
  for (Particle& p : particles_) {
    p.velocity += gravity;
    p.position += p.velocity * dt;
    if (turnRate > 0.0f) {
      const float from = p.phase + turnRate * p.age, to = from + turnRate * dt;
      p.position += Vector3{std::cos(to) - std::cos(from), 0, std::sin(to) - std::sin(from)} * swayRadius;
    }
    p.age += dt;
  }
  // Removal comes before emission, so the expired free their places under maxParticles and
  // newcomers start at age 0.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting) {
    emitDebt_ = 0.0f;
    return;
  }
  emitDebt_ += std::max(rateOverTime, 0.0f) * dt;
  // Only whole particles leave; the fraction waits. At rate 100 and dt 0.025 the debt is 2.5: two
  // go now, and the next step's 3.0 releases three.
  int due = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(due);
  Emit(due);
}
