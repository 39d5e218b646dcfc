// A reset runtime is a fresh process: whatever a test (or a session) left
// behind in the random generator, the prefab list, the physics world's
// settings or a module's remembered values, the next one starts without it.
#include <gtest/gtest.h>

#include <vector>

#include "RuntimeFixture.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Minimap.h"
#include "platform/render/RenderSettings.h"
#include "state/MConstants.h"

namespace {
class RuntimeResetTest : public RuntimeFixture {};

std::vector<int> Draws() {
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 1000));
  return draws;
}

TEST_F(RuntimeResetTest, LeavesNothingOfWhatRanBefore) {
  const std::vector<int> fresh = Draws();
  Prefab::Register("RuntimeResetTestCrate", [](GameObject&) {});
  Physics::SetGravity({0, 0, 0});
  Physics::IgnoreLayerCollision(3, 4);
  RenderSettings::fogDensity = 0.5f;
  MConstants::CurrentLevelNumber = 12;
  Draws();

  Runtime::Get().Reset();

  EXPECT_EQ(Draws(), fresh) << "the generator starts from its first seed again";
  EXPECT_EQ(Prefab::Find("RuntimeResetTestCrate"), nullptr) << "prefabs are unlisted";
  EXPECT_EQ(PhysicsWorld::Get().gravity(), Vector3(0, -9.81f, 0));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
  EXPECT_EQ(RenderSettings::fogDensity, 0.0f);
  EXPECT_EQ(MConstants::CurrentLevelNumber, MConstants::Initial::CurrentLevelNumber);
}

TEST_F(RuntimeResetTest, APrefabRegisteredAgainIsTheSameOne) {
  const Prefab& before = Prefab::Register("RuntimeResetTestBarrel", [](GameObject&) {});
  Runtime::Get().Reset();
  const Prefab& after = Prefab::Register("RuntimeResetTestBarrel", [](GameObject&) {});
  EXPECT_EQ(&before, &after) << "callers that kept the first reference still hold a live prefab";
  EXPECT_EQ(Prefab::Find("RuntimeResetTestBarrel"), &after);
}
}  // namespace
