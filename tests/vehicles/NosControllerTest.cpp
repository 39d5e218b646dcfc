// The nitrous flame shows only while the car's effective boost is above 1.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/CarController.h"
#include "vehicles/NosController.h"

namespace {
// Hangs a boost flame and an ordinary exhaust on a bare car, sets reserve, throttle and boost by
// hand and checks after one game step that exactly one of the two effects is on.
class NosControllerTest : public RuntimeFixture {};

TEST_F(NosControllerTest, TheFlameShowsOnlyWhileTheBoostActs) {
  GameObject& car = GameObject::Create("Car");
  CarController& controller = car.AddComponent<CarController>();
  GameObject& flame = GameObject::Create("NosFlame", &car.transform());
  GameObject& exhaust = GameObject::Create("Exhaust", &car.transform());
  NosController& nos = car.AddComponent<NosController>();
  nos.carController = controller;
  nos.nosParticles = flame;
  nos.defaultParticles = exhaust;
  struct Case {
    float reserve, gas, boost;
    bool flame;
  } cases[] = {
      {100, 1.0f, 2.5f, true},  {100, 0.5f, 1.01f, true}, {5.0f, 1.0f, 2.5f, false},
      {100, 0.4f, 2.5f, false}, {100, 1.0f, 1.0f, false}, {50, 1.0f, 2.0f, true},
  };
  // The rows share one car, so the flame must also go out again after being lit. Rows three to
  // five each spoil one condition: a reserve of 5, gas at 0.4, boost at exactly 1.
  for (const Case& c : cases) {
    controller.NoS = c.reserve;
    controller.gasInput = c.gas;
    controller.boostInput = c.boost;
    Runtime::Get().Frame(0.02);  // one game step
    EXPECT_EQ(flame.activeSelf(), c.flame) << "reserve " << c.reserve << ", gas " << c.gas << ", boost " << c.boost;
    EXPECT_EQ(exhaust.activeSelf(), !c.flame);
  }
}
}  // namespace
