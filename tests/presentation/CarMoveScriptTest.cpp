/*
 * Sends a menu car towards a target 12 m ahead along Z and checks when it moves, how fast, where
 * it stops and what ends the move early. The fixture links car, target and mover. The driving
 * tests raise moveNext only after a first frame, since the start clears it, then let frames pass
 * and read the flag, the position and the log.
 */
#include "presentation/CarMoveScript.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RuntimeFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"

namespace {
class CarMoveScriptTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    car = &GameObject::Create("MenuCar");
    target = &GameObject::Create("Parking");
    target->transform().SetPosition({0, 0, 12});
    mover = &car->AddComponent<CarMoveScript>();
    mover->target = *target;
    mover->speed = 6;
  }
  // Counts entries that equal "move" exactly; a longer line containing the word does not count.
  long MoveLines() const { return std::count(log.begin(), log.end(), "move"); }
  GameObject *car = nullptr, *target = nullptr;
  CarMoveScript* mover = nullptr;
};

TEST_F(CarMoveScriptTest, OnlyWhatTheSceneSetsAfterTheStartMovesTheCar) {
  mover->moveNext = true;  // before the start: the start clears it
  Frames(10);
  EXPECT_FALSE(mover->moveNext);
  EXPECT_EQ(car->transform().position(), Vector3::zero());
  EXPECT_EQ(MoveLines(), 0);
}

TEST_F(CarMoveScriptTest, DrivesAtItsSpeedAndStopsTwoMetresShort) {
  Frames(1);
  mover->moveNext = true;
  Frames(60);  // one second at 6 m/s
  // 6 m/s for 60 frames covers 6 m and leaves 6 m to go, so the flag must still be up.
  EXPECT_NEAR(car->transform().position().z, 6.0f, 0.05f);
  EXPECT_NEAR(car->transform().position().x, 0.0f, 1e-4f);
  EXPECT_TRUE(mover->moveNext);
  Frames(120);
  // It moves while at least 2 m away, so the last step lands it just inside that.
  const float left = 12.0f - car->transform().position().z;
  EXPECT_LT(left, 2.0f);
  // The last step begins at 2 m or more and covers 6 / 60 = 0.1 m, so at least 1.9 m is left; the
  // extra 0.001 absorbs rounding.
  EXPECT_GT(left, 2.0f - 6.0f / 60.0f - 1e-3f);
  EXPECT_FALSE(mover->moveNext);
  EXPECT_GT(MoveLines(), 0);
  const long lines = MoveLines();
  Frames(10);
  EXPECT_EQ(MoveLines(), lines) << "stopped: no more lines";
}

TEST_F(CarMoveScriptTest, AGoneTargetStopsTheMoveAndMoveForwardStopsTheAnimator) {
  Animator& animator = car->AddComponent<Animator>(std::make_shared<AnimatorController>());
  Frames(1);
  mover->moveNext = true;
  Frames(10);
  Destroy(*target);
  Frames(2);
  EXPECT_FALSE(mover->moveNext);
  const Vector3 at = car->transform().position();
  Frames(10);
  EXPECT_EQ(car->transform().position(), at);

  EXPECT_TRUE(mover->CallOperation("moveForward")) << "bound by name, for an animation event";
  EXPECT_FALSE(animator.enabled());
}
}  // namespace
