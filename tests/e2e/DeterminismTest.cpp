// A seeded headless match repeats exactly: the same flags and seed give the
// same world, bit for bit, on the same build; and drawing the match (which
// headless runs skip) changes nothing in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "GameApp.h"
#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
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

  // FNV-1a over the world pose of every object and the velocity of every body;
  // with `bodiesOnly`, of the objects with a body: what the match is made of,
  // without the models and patches that only show it.
  static std::uint64_t WorldHash(bool bodiesOnly = false) {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, size_t size) {
      const auto* bytes = static_cast<const unsigned char*>(data);
      for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    for (GameObject* o : Runtime::Get().objects()) {
      if (bodiesOnly && !o->GetComponent<Rigidbody>()) continue;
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
    MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
    RegisterScenes();
    SetMatchAutopilot(true);
    EXPECT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
    RunGameSeconds(seconds);
    return WorldHash();
  }

  // Twelve seconds of a seeded match with the built-in driver, drawn into
  // `render` (every sixth frame, for the test's time) when it is given; its
  // summary line (without the wall time) and the hash of its bodies.
  std::string PlayMatch(MConstants::GAME_MODES mode, int level, RenderSystem* render) {
    Runtime::Get().Reset();
    Random::InitState(11);
    MConstants::CurrentGameMode = mode;
    MConstants::CurrentLevelNumber = level;
    RegisterScenes();
    SetMatchAutopilot(true);
    EXPECT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
    constexpr int kFrames = 12 * 60;
    for (int frame = 0; frame < kFrames; ++frame) {
      Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
      if (render && frame % 6 == 0) render->DrawFrame();
    }
    return GameApp::SummaryJson(kFrames, 0.0) + " bodies " + std::to_string(WorldHash(true));
  }
};

TEST_F(DeterminismTest, ASeededHeadlessMatchRepeatsBitForBit) {
  const std::uint64_t first = PlayFreeMatch(7, 20.0);
  const std::uint64_t second = PlayFreeMatch(7, 20.0);
  EXPECT_EQ(first, second);
  // The hash does see the match move on.
  EXPECT_NE(PlayFreeMatch(7, 21.0), first);
}

TEST_F(DeterminismTest, AMatchDrawnPlaysAsTheSameMatchHeadless) {
  std::string error;
  ASSERT_TRUE(LoadMatchLevels(error)) << error;
  // The busiest soccer level (skid marks, shadows, visual wheels of seven
  // cars) and a mission with enemy cars and their health bars.
  const std::pair<MConstants::GAME_MODES, int> matches[] = {{MConstants::GAME_MODES::SOCCER_MODE, 15},
                                                            {MConstants::GAME_MODES::LEVEL, 15}};
  for (const auto& [mode, level] : matches) {
    RenderSystem render;
    if (!render.Open(WindowDef{.title = "test", .width = 96, .height = 54, .vsync = false}, error))
      GTEST_SKIP() << "offscreen OpenGL is not available here: " << error;
    const std::string drawn = PlayMatch(mode, level, &render);
    render.Close();
    EXPECT_EQ(drawn, PlayMatch(mode, level, nullptr));
  }
}
}  // namespace
