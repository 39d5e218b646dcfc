/*
 * Checks a marker that turns towards the player's aim point, hides its mesh once that point is
 * near, and switches its whole object off by game state. The fixture sets up a tagged target 20 m
 * along X and a marker with an arrow mesh as its child. Tests move the target or change the static
 * mode and game-over values, then run frames. Those statics outlive a test, so TearDown puts them
 * back.
 */
#include "presentation/Helper.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/render/MeshRenderer.h"
#include "state/MConstants.h"

namespace {
class HelperTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    MConstants::CurrentGameMode = MConstants::GAME_MODES::SOCCER_MODE;
    MConstants::isGameOver = false;
    target = &GameObject::Create("Aim");
    target->tag = Tags::PlayerTarget;
    target->transform().SetPosition({20, 0, 0});
    marker = &GameObject::Create("Marker");
    marker->transform().SetPosition({0, 3, 0});
    helper = &marker->AddComponent<Helper>();
    helper->DistanceToHide = 5.0f;
    GameObject& arrow = GameObject::Create("Arrow", &marker->transform());
    arrow.AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Cube));
    mesh = &arrow.AddComponent<MeshRenderer>();
  }
  void TearDown() override {
    MConstants::CurrentGameMode = MConstants::Initial::CurrentGameMode;
    MConstants::isGameOver = MConstants::Initial::isGameOver;
    RuntimeFixture::TearDown();
  }
  GameObject *target = nullptr, *marker = nullptr;
  Helper* helper = nullptr;
  MeshRenderer* mesh = nullptr;
};

TEST_F(HelperTest, TurnsOnTheLevelTowardsThePlayerAndHidesForGoodOnceNear) {
  Frames(1);
  const Vector3 facing = marker->transform().forward();
  EXPECT_GT(facing.x, 0.95f) << "faces the aim point";
  EXPECT_TRUE(mesh->enabled());
  // From (0, 3, 0) to (2, 0, 0) is √13 ≈ 3.6 m, inside the 5 m limit.
  target->transform().SetPosition({2, 0, 0});
  Frames(1);
  EXPECT_FALSE(mesh->enabled());
  target->transform().SetPosition({50, 0, 0});
  Frames(2);
  EXPECT_FALSE(mesh->enabled()) << "stays hidden";
}

TEST_F(HelperTest, PutAwayInMissionLevelsAndAtTheGameOver) {
  MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
  Frames(1);
  EXPECT_FALSE(marker->activeSelf());
  // Without this the second check would pass on the state left by the first.
  marker->SetActive(true);
  MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
  MConstants::isGameOver = true;
  Frames(1);
  EXPECT_FALSE(marker->activeSelf());
}
}  // namespace
