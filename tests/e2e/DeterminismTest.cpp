// A seeded headless match repeats exactly: the same flags and seed give the
// same world, bit for bit, on the same build.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

namespace {
class DeterminismTest : public RuntimeFixture {
 protected:
  void TearDown() override {
    SetMatchAutopilot(false);
    MConstants::ResetToInitialValues();
    RuntimeFixture::TearDown();
  }

  // FNV-1a over the world pose of every object and the velocity of every body.
  static std::uint64_t WorldHash() {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, size_t size) {
      const auto* bytes = static_cast<const unsigned char*>(data);
      for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    for (GameObject* o : Runtime::Get().objects()) {
      mix(o->name.data(), o->name.size());
      const bool active = o->activeInHierarchy();
      mix(&active, sizeof active);
      const Vector3 p = o->transform().position();
      const Quaternion q = o->transform().rotation();
      mix(&p, sizeof p);
      mix(&q, sizeof q);
      if (const Rigidbody* body = o->GetComponent<Rigidbody>()) {
        const Vector3 v = body->velocity();
        mix(&v, sizeof v);
      }
    }
    return hash;
  }

  std::uint64_t PlayFreeMatch(std::uint32_t seed, double seconds) {
    Runtime::Get().Reset();
    Random::InitState(seed);
    MConstants::ResetToInitialValues();
    MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
    RegisterScenes();
    SetMatchAutopilot(true);
    EXPECT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
    RunGameSeconds(seconds);
    return WorldHash();
  }
};

TEST_F(DeterminismTest, ASeededHeadlessMatchRepeatsBitForBit) {
  const std::uint64_t first = PlayFreeMatch(7, 20.0);
  const std::uint64_t second = PlayFreeMatch(7, 20.0);
  EXPECT_EQ(first, second);
  // The hash does see the match move on.
  EXPECT_NE(PlayFreeMatch(7, 21.0), first);
}
}  // namespace
