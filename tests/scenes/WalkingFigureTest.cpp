// The walking figure: its walk swings the legs, and its attack strikes once
// through the root's "Attack" operation before it walks on.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "scenes/WalkingFigure.h"

namespace {

class AttackCounter : public Component {
 public:
  int attacks = 0;
  void Attack() { ++attacks; }
  // Publishes Attack under the name the figure's attack looks up on the root; without this entry
  // the counter would stay at zero.
  const OperationTable& operations() const override {
    static const OperationTable table = OperationTable::Of<AttackCounter>({{"Attack", &AttackCounter::Attack}});
    return table;
  }
};

class WalkingFigureTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    // The counter joins the root inside the builder, so each instantiated figure already carries
    // it.
    const Prefab& prefab = Prefab::Register("TestFigure", [](GameObject& root) {
      BuildWalkingFigure(root);
      root.AddComponent<AttackCounter>();
    });
    figure = &Instantiate(prefab);
    animator = figure->GetComponent<Animator>();
    counter = figure->GetComponent<AttackCounter>();
  }
  // Measures pitch as the shortest signed turn from zero, so an Euler angle of 340 reads as -20
  // and backward swings compare as negatives.
  float LegPitch(const char* leg) const {
    return Mathf::DeltaAngle(0.0f, figure->transform().Find(leg)->localEulerAngles().x);
  }

  GameObject* figure = nullptr;
  Animator* animator = nullptr;
  AttackCounter* counter = nullptr;
};

TEST_F(WalkingFigureTest, WalkSwingsTheLegsInTurn) {
  ASSERT_NE(animator, nullptr);
  // The message is evaluated only on failure, when the log has an entry for front() to return.
  EXPECT_TRUE(log.empty()) << log.front();  // every curve found its part
  float lowest = 0, highest = 0;
  // 66 frames at 60 a second make 1.1 s.
  for (int i = 0; i < 66; ++i) {  // one walk cycle at 60 frames a second
    Frames(1);
    float left = LegPitch("Hips/LeftLeg");
    EXPECT_NEAR(left, -LegPitch("Hips/RightLeg"), 1e-3f);
    lowest = std::min(lowest, left);
    highest = std::max(highest, left);
  }
  EXPECT_LT(lowest, -20.0f);
  EXPECT_GT(highest, 20.0f);
  EXPECT_EQ(counter->attacks, 0);
}

TEST_F(WalkingFigureTest, AttackStrikesOnceHalfASecondInThenWalksOn) {
  Frames(10);
  animator->SetTrigger("Attack");
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Attack");
  Frames(28);  // 0.48 s into the swipe
  EXPECT_EQ(counter->attacks, 0);
  // Frames since the trigger now total 1 + 28 + 3 = 32, about 0.53 s, just past the strike.
  Frames(3);
  EXPECT_EQ(counter->attacks, 1);
  // Another second shows that the strike doesn't repeat and the walk resumes without a further
  // trigger.
  Frames(60);
  EXPECT_EQ(counter->attacks, 1);
  EXPECT_EQ(animator->currentState(), "Walk");
}

}  // namespace
