/*
 * Drops two crates on a floor and checks that the high drop throws particles and the low one does
 * not. The sparks component gets an emitter that is a child of the crate, and physics frames bring
 * about the contact that sets it off.
 */
#include "presentation/ImpactSparks.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {
class ImpactSparksTest : public RuntimeFixture {};

TEST_F(ImpactSparksTest, AHardHitThrowsSparksAtTheContactAndAGentleOneNone) {
  GameObject& floor = GameObject::Create("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>(BoxColliderDef{.size = {20, 1, 20}});
  struct Case {
    float dropHeight;  // metres above the floor
    bool sparks;
  };
  float x = -6;
  for (Case c : {Case{6.0f, true}, Case{0.2f, false}}) {
    GameObject& crate = GameObject::Create("Crate");
    // The crates land at x -2 and 2, clear of each other.
    crate.transform().SetPosition({x += 4, 0.5f + c.dropHeight, 0});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>(RigidbodyDef{.mass = 50});
    ParticleEmitter& emitter = GameObject::Create("Sparks", &crate.transform()).AddComponent<ParticleEmitter>();
    // With its own emission off, particles can come only from the hit.
    emitter.emitting = false;
    crate.AddComponent<ImpactSparks>().sparks = emitter;
    // A 6 metre fall lasts about 1.1 seconds, so the frames must outlast it.
    Frames(90);
    EXPECT_EQ(emitter.particleCount() > 0, c.sparks) << "drop " << c.dropHeight;
    if (c.sparks) {
      // Left at the crate's middle, the emitter would rest about half a metre up.
      EXPECT_NEAR(emitter.transform().position().y, 0.0f, 0.1f) << "at the floor";
    }
  }
}
}  // namespace
