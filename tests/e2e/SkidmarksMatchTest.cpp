// Skid marks in a whole headless match: the player's car and the AI cars
// slide and leave streaks on the ground, and none is drawn from a wheel in
// the air.
#include <gtest/gtest.h>

#include "MatchScene.h"
#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "presentation/TavikSkidmarks.h"
#include "presentation/TavikWheelCollider.h"
#include "presentation/TavikWheelSkidmarks.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

namespace {
class SkidmarksMatchTest : public RuntimeFixture {
 protected:
  void TearDown() override {
    SetMatchAutopilot(false);
    MConstants::ResetToInitialValues();
    RuntimeFixture::TearDown();
  }
};

TEST_F(SkidmarksMatchTest, ThePlayersAndTheAICarsSlidingWheelsMarkTheGround) {
  Random::InitState(3);
  MConstants::CurrentGameMode = MConstants::GAME_MODES::FREE;
  ASSERT_TRUE(StartMatchScene());
  bool playerMarked = false, aiMarked = false;
  for (int frame = 0; frame < 60 * 90 && !(playerMarked && aiMarked); ++frame) {
    Frames(1);
    for (const TavikWheelSkidmarks* w : GameObject::FindObjectsOfType<TavikWheelSkidmarks>()) playerMarked |= w->lastMark() >= 0;
    for (const TavikWheelCollider* w : GameObject::FindObjectsOfType<TavikWheelCollider>()) aiMarked |= w->lastMark() >= 0;
  }
  EXPECT_TRUE(playerMarked);
  EXPECT_TRUE(aiMarked);
  const TavikSkidmarks* marks = GameObject::FindObjectOfType<TavikSkidmarks>();
  ASSERT_NE(marks, nullptr);
  const int live = std::min(marks->sectionCount(), marks->maxMarks);
  ASSERT_GT(live, 0);
  // Each mark lies on what the wheel stood on: the floor or a ramp, never in the air.
  for (int n = marks->sectionCount() - live; n < marks->sectionCount(); ++n) {
    const Vector3 at = marks->section(n).pos;
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(at + Vector3::up() * 0.3f, Vector3::down(), hit, 0.6f, LayerMask::kAll,
                                 QueryTriggers::Ignore))
        << "section " << n << " lies on a surface";
  }
}
}  // namespace
