// The car simulation on a flat ground: engine, gears, brakes, steering,
// presets and nitrous, driven through the car's input fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/physics/PhysicsFixture.h"
#include "platform/core/Prefab.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSettings.h"
#include "scenes/PlayerCars.h"
#include "platform/physics/WheelCollider.h"

namespace {
constexpr int kTiles = 24;

class CarControllerTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    CarSettings::handlingPreset = static_cast<int>(HandlingPreset::Fun);
    // A long straight of modest tiles: the wheels' rays stay precise on small boxes.
    for (int i = 0; i < kTiles; ++i) Box("Road", {0, -0.5f, -100.0f + 100.0f * i}, {100, 1, 100});
  }
  void TearDown() override {
    CarSettings::handlingPreset = static_cast<int>(HandlingPreset::Fun);
    PhysicsFixture::TearDown();
  }
  static CarController& Car(int garageIndex = 1) {
    GameObject& car = Instantiate(*PlayerCarPrefabs()[garageIndex], {0, 0.3f, 0});
    CarController& c = *car.GetComponent<CarController>();
    Steps(50);  // settle on the suspension
    return c;
  }
};

TEST_F(CarControllerTest, Probe) {
  CarController& car = Car(1);
  car.gasInput = 1.0f;
  for (int s = 0; s < 40; ++s) {
    Steps(25);
    std::printf("t=%.1f speed=%.1f gear=%d rpm=%.0f y=%.2f z=%.1f\n", 0.5 * (s + 1), car.speed(), car.currentGear(),
                car.engineRPM(), car.transform().position().y, car.transform().position().z);
    if (s % 10 == 0) for (auto& w : car.wheels) {
      WheelHit h;
      bool g = w->GetGroundHit(h);
      std::printf("   g=%d force=%.0f fs=%.2f ss=%.2f rpm=%.0f motor=%.0f brake=%.0f\n", g, h.force, h.forwardSlip, h.sidewaysSlip, w->rpm(), w->motorTorque, w->brakeTorque);
    }
  }
}
}  // namespace
