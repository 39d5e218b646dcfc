// The match minimap opens at its mode's height above the car.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Minimap.h"
#include "scenes/MatchMinimap.h"
#include "state/MConstants.h"

namespace {

// Builds a fresh map over a parked car for each mode and compares its opening height and position,
// then sets a height by hand and checks that a second map keeps it. Mode and stored height are
// static, so TearDown resets both for the tests that follow.
class MatchMinimapTest : public RuntimeFixture {
 protected:
  void TearDown() override {
    MConstants::ResetToInitialValues();
    Minimap::ResetStoredHeight();
    RuntimeFixture::TearDown();
  }
};

TEST_F(MatchMinimapTest, OpensAtTheModesHeightAboveTheCarUnlessThePlayerChoseOne) {
  using Mode = MConstants::GAME_MODES;
  struct Case {
    Mode mode;
    float expected;
  };
  const Case cases[] = {{Mode::LEVEL, 100.0f}, {Mode::SOCCER_MODE, 70.0f}, {Mode::FREE, 90.0f}};
  for (const Case& c : cases) {
    Runtime::Get().Reset();
    MConstants::CurrentGameMode = c.mode;
    Runtime::Get().BeginBatch();
    GameObject& car = GameObject::Create("Car");
    car.transform().SetPosition({-30, 2, 14});
    Minimap& minimap = CreateMatchMinimap();
    minimap.SetTarget(car);
    Runtime::Get().EndBatch();
    Frames(1);
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(minimap.gameObject().name, "MiniMap");
    EXPECT_FLOAT_EQ(minimap.height(), c.expected);
    // Straight above the car: in soccer mode the car's y of 2 plus 70 puts the map at y 72.
    EXPECT_EQ(minimap.transform().position(), Vector3(-30, 2 + c.expected, 14));
  }

  // The player's choice outlives the map: the next match's map opens at it.
  GameObject* old = GameObject::Find("MiniMap");
  old->GetComponent<Minimap>()->SetHeight(120);
  Destroy(*old);
  Frames(1);
  // This mode alone would open at 100, so reading 120 below proves the stored height wins.
  MConstants::CurrentGameMode = Mode::LEVEL;
  Minimap& next = CreateMatchMinimap();
  Frames(1);
  EXPECT_FLOAT_EQ(next.height(), 120);
}

}  // namespace
