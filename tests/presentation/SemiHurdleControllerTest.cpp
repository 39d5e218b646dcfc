/*
 * Checks a component that shows one of two hurdle groups and swaps them every ten seconds. The
 * fixture adds it to an inactive object, so both groups can be filled before enabling shows the
 * first. Tests switch the object on, run frames and count swaps. FirstShown and SecondShown also
 * require the other group to be off, so a half-done swap satisfies neither.
 */
#include "presentation/SemiHurdleController.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"

namespace {
class SemiHurdleControllerTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    GameObject& o = GameObject::Create("Hurdles");
    o.SetActive(false);
    hurdles = &o.AddComponent<SemiHurdleController>();
    hurdles->List1 = {GameObject::Create("A1"), GameObject::Create("A2")};
    hurdles->List2 = {GameObject::Create("B1")};
    object = &o;
  }
  bool FirstShown() const {
    return hurdles->List1[0]->activeSelf() && hurdles->List1[1]->activeSelf() && !hurdles->List2[0]->activeSelf();
  }
  bool SecondShown() const {
    return !hurdles->List1[0]->activeSelf() && !hurdles->List1[1]->activeSelf() && hurdles->List2[0]->activeSelf();
  }
  /// Counts the swaps over `seconds` of game time.
  int SwapsOver(float seconds) {
    int swaps = 0;
    bool first = FirstShown();
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      Frames(1);
      // The state is compared once a frame, so two swaps within one frame cancel out and count as
      // none.
      if (FirstShown() != first) ++swaps;
      first = FirstShown();
    }
    return swaps;
  }
  GameObject* object = nullptr;
  SemiHurdleController* hurdles = nullptr;
};

TEST_F(SemiHurdleControllerTest, EnablingShowsTheFirstGroupThenSwapsEveryTenSeconds) {
  object->SetActive(true);
  Frames(1);
  EXPECT_TRUE(FirstShown());
  Frames(9 * 60);
  EXPECT_TRUE(FirstShown()) << "no swap before ten seconds";
  // 1 + 540 + 61 = 602 frames, just past ten seconds; the next 30 s then hold the swaps at 20, 30
  // and 40 s.
  Frames(61);
  EXPECT_TRUE(SecondShown());
  EXPECT_EQ(SwapsOver(30.0f), 3);
}

TEST_F(SemiHurdleControllerTest, ReEnablingKeepsOneSwapPerTenSeconds) {
  object->SetActive(true);
  Frames(5 * 60);
  object->SetActive(false);
  Frames(2 * 60);
  object->SetActive(true);
  Frames(1);
  // A second repeat beside the first would swap twice per period and undo itself.
  EXPECT_EQ(SwapsOver(40.0f), 4);
  EXPECT_TRUE(FirstShown() || SecondShown());
}
}  // namespace
