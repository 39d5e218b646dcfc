/*
 * Drives a particle emitter by hand in small time steps and inspects the particles it holds: how
 * many live, where they start and how they move. Tests of motion switch off steady emission and
 * release a known number with Emit, so that all particles have the same age. The random parts,
 * start direction and start place, are checked by limits instead of exact values.
 */
#include "platform/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <vector>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"

namespace {
class ParticleEmitterTest : public RuntimeFixture {
 protected:
  ParticleEmitter& Emitter() {
    GameObject& o = GameObject::Create("Smoke");
    o.transform().SetPosition({0, 1, 0});
    ParticleEmitter& e = o.AddComponent<ParticleEmitter>();
    e.rateOverTime = 20;
    e.startLifetime = 0.975f;  // 19.5 steps: no particle sits on the edge of its life
    return e;
  }
  static void Run(ParticleEmitter& e, float seconds) {
    // The end is pulled in by 0.0001 so that rounding in the summed time cannot add a step: 0.5 s
    // is 10 steps.
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) e.Simulate(0.05f);
  }
};

TEST_F(ParticleEmitterTest, EmissionSwitchesOnAndOffAndParticlesLiveOut) {
  ParticleEmitter& e = Emitter();
  e.emitting = false;
  Run(e, 0.5f);
  EXPECT_EQ(e.particleCount(), 0);
  e.emitting = true;
  Run(e, 0.5f);
  EXPECT_EQ(e.particleCount(), 10) << "20 per second for half a second";
  Run(e, 1.0f);
  // The exact product is 20 × 0.975 = 19.5; at one particle per step, 20 are alive at this moment.
  EXPECT_EQ(e.particleCount(), 20) << "steady state: rate x lifetime";
  e.emitting = false;
  Run(e, 0.5f);
  EXPECT_GT(e.particleCount(), 0) << "particles already out live on";
  // Together with the 0.5 s before, emission has been off for 1.05 s, longer than the 0.975 s a
  // particle lives.
  Run(e, 0.55f);
  EXPECT_EQ(e.particleCount(), 0);
}

TEST_F(ParticleEmitterTest, ParticlesLeaveInTheConeAndFallWithGravity) {
  ParticleEmitter& e = Emitter();
  e.emitting = false;
  e.startSpeed = 5;
  e.spreadAngle = 10;
  e.Emit(50);
  e.Simulate(0.1f);
  for (const Particle& p : e.particles()) {
    Vector3 travelled = p.position - Vector3{0, 1, 0};
    EXPECT_LE(Vector3::Angle(travelled, Vector3::up()), 10.01f);
    // 5 units a second for 0.1 s gives 0.5, whatever the direction within the cone.
    EXPECT_NEAR(travelled.magnitude(), 0.5f, 1e-4f);
  }
  // A copy, because the next Simulate changes the emitter's own particles. Comparing by index
  // works since none reaches the end of its life in these 0.2 s.
  std::vector<Particle> before = e.particles();
  e.gravityModifier = 1;
  e.Simulate(0.1f);
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_NEAR(e.particles()[i].velocity.y, before[i].velocity.y - 0.981f, 1e-4f);
}

TEST_F(ParticleEmitterTest, EnablingRestartsWithABurstAndTheCapHolds) {
  ParticleEmitter& e = Emitter();
  e.emitting = false;
  e.burstCount = 30;
  e.maxParticles = 25;
  e.SetEnabled(false);
  e.SetEnabled(true);
  // The burst of 30 is cut to the cap of 25, and a later Emit adds nothing while the emitter is
  // full.
  EXPECT_EQ(e.particleCount(), 25);
  e.Emit(10);
  EXPECT_EQ(e.particleCount(), 25);
  e.gameObject().SetActive(false);
  EXPECT_TRUE(ParticleEmitter::enabledEmitters().empty());
}
}  // namespace

namespace {
TEST_F(ParticleEmitterTest, AnEmissionBoxSpreadsTheStartsOverItsTurnedExtent) {
  ParticleEmitter& e = Emitter();
  e.transform().SetEulerAngles({0, 90, 0});  // the box's long X side now runs along world Z
  // The values are half sizes: 10 lets starts lie from -10 to 10 along the turned side, and 1
  // limits world x to 1 either way. With 200 starts, some can be expected beyond 8 at both ends.
  e.emissionBox = {10, 0, 1};
  e.startSpeed = 0;
  e.emitting = false;
  e.Emit(200);
  float minZ = 1e9f, maxZ = -1e9f, maxX = 0;
  for (const Particle& p : e.particles()) {
    minZ = std::min(minZ, p.position.z);
    maxZ = std::max(maxZ, p.position.z);
    maxX = std::max(maxX, std::abs(p.position.x));
    EXPECT_NEAR(p.position.y, 1.0f, 1e-4f);
  }
  EXPECT_LT(minZ, -8.0f);
  EXPECT_GT(maxZ, 8.0f);
  EXPECT_LE(maxX, 1.0f + 1e-4f);
}
}  // namespace

namespace {
TEST_F(ParticleEmitterTest, SwayingParticlesCircleTheirPathAndComeBackEachPeriod) {
  ParticleEmitter& e = Emitter();
  e.emitting = false;
  e.startSpeed = 1;
  e.spreadAngle = 0;
  // Straight down with no spread, so any sideways distance comes from the sway alone.
  e.direction = Vector3::down();
  e.startLifetime = 10;
  e.swayRadius = 0.5f;
  e.swayPeriod = 2;
  e.Emit(40);
  float widest = 0;
  for (int step = 1; step <= 40; ++step) {  // one period in steps of 0.05 s
    e.Simulate(0.05f);
    for (const Particle& p : e.particles()) {
      EXPECT_NEAR(p.position.y, 1.0f - 0.05f * step, 1e-3f) << "the sway is level: the fall is untouched";
      // The circle passes through the particle's plain path, not around it. Halfway through the
      // period a particle is therefore a full diameter away, 2 × 0.5 = 1.
      widest = std::max(widest, std::hypot(p.position.x, p.position.z));
    }
  }
  EXPECT_GT(widest, 0.9f) << "a flake drifts across the whole circle";
  EXPECT_LE(widest, 1.0f + 1e-3f) << "and never further than its diameter";
  // 40 steps of 0.05 s make one period of 2 s, so the sideways offset is back at zero.
  for (const Particle& p : e.particles()) EXPECT_NEAR(std::hypot(p.position.x, p.position.z), 0.0f, 1e-3f);
}
}  // namespace
